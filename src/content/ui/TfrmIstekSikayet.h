#pragma once

#include <QDialog>
#include <QPlainTextEdit>

class QPushButton;

namespace content::ui {

// A memo that takes no line break: Enter does nothing and pasted breaks become blanks.
class TekSatirNot : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
};

// "İstek Öneri Bildirimi": a free-text request or suggestion stored for the distributor.
class TfrmIstekSikayet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIstekSikayet(QWidget* parent = nullptr);

    TekSatirNot* memNote = nullptr;
    QPushButton* btnGonder = nullptr;
    QPushButton* btnIptal = nullptr;

public slots:
    void btnGonderClick();
};

} // namespace content::ui
