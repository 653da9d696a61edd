#pragma once

#include <QLayout>
#include <QList>

namespace common::ui {

// Lays its items left to right and starts a new line when the width runs out, so a strip of
// legends or buttons never makes the window wider than the screen.
class AkisDuzeni : public QLayout {
public:
    explicit AkisDuzeni(QWidget* parent = nullptr, int yatayAra = 6, int dikeyAra = 4);
    ~AkisDuzeni() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_ogeler.size()); }
    QLayoutItem* itemAt(int i) const override { return m_ogeler.value(i); }
    QLayoutItem* takeAt(int i) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& r) override;

private:
    int yerlestir(const QRect& r, bool uygula) const;

    QList<QLayoutItem*> m_ogeler;
    int m_yatay, m_dikey;
};

} // namespace common::ui
