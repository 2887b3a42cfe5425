/*
 * Asks for one line of text under a prompt and hands it back unread: OK and Cancel only end the
 * dialog, and Text gives whatever the field holds, even after Cancel. The words come from
 * Retranslate, at construction and again when the language changes.
 */
#include "app/code_dialog.h"
#include "puzzle/puzzle_code.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CodeDialog::CodeDialog(QWidget* parent) : QDialog(parent) {
    prompt_ = new QLabel(this);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("codeField"));
    // Longer text is refused unread anyway.
    field_->setMaxLength(static_cast<int>(kPuzzleCodeTextLimit));
    field_->setPlaceholderText(QStringLiteral("1ABC-DEFGH-JKMN"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(prompt_);
    column->addWidget(field_);
    column->addWidget(buttons);
    // Must follow the making of prompt_, whose text it sets.
    Retranslate();
}

void CodeDialog::Retranslate() {
    setWindowTitle(tr("コードで遊ぶ"));
    prompt_->setText(tr("パズルのコードを入力してください："));
}

void CodeDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(event);
}

QString CodeDialog::Text() const {
    return field_->text();
}
