// The user manual window: text in list boxes and figures, scrolled as one.
#pragma once

#include <QWidget>

class QScrollArea;

class TForm5 : public QWidget {
public:
    explicit TForm5(QWidget* parent = nullptr);

    QScrollArea* Client = nullptr;
};

extern TForm5* Form5;
