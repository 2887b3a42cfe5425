#include "unit5coment.h"

#include <QScrollArea>
#include <QVBoxLayout>

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("ピタモパズル取扱説明書"));
    resize(1057, 551);
    move(0, 0);
    Client = new QScrollArea(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Client);
}
