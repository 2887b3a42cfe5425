#include "app/code_dialog.h"
#include "puzzle/puzzle_code.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CodeDialog::CodeDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("コードで遊ぶ"));
    auto* prompt = new QLabel(tr("パズルのコードを入力してください："), this);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("codeField"));
    // Longer text is refused unread anyway.
    field_->setMaxLength(static_cast<int>(kPuzzleCodeTextLimit));
    field_->setPlaceholderText(QStringLiteral("1ABC-DEFGH-JKMN"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(prompt);
    column->addWidget(field_);
    column->addWidget(buttons);
}

QString CodeDialog::Text() const {
    return field_->text();
}
