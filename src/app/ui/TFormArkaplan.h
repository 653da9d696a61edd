#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace app {

// The modal backdrop: a borderless black window at alpha 100 over the screen.
class TFormArkaplan : public QWidget {
    Q_OBJECT
public:
    explicit TFormArkaplan(QWidget* parent = nullptr);
    void ortala(QWidget* anaPencere);

protected:
    void paintEvent(QPaintEvent*) override;
};

// ModalBegin/ModalEnd: watches every window of the application and keeps the backdrop up while
// any modal dialog is open, when the setting asks for it.
class ModalIzleyici : public QObject {
    Q_OBJECT
public:
    ModalIzleyici(TFormArkaplan& arkaplan, std::function<bool()> karartma, QObject* parent = nullptr);
    ~ModalIzleyici() override;

    void ModalBegin(QWidget* dialog);
    void ModalEnd(QWidget* dialog);
    int acikModal() const { return m_modaller.size(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TFormArkaplan& m_arkaplan;
    std::function<bool()> m_karartma;
    QList<QPointer<QWidget>> m_modaller;
};

} // namespace app
