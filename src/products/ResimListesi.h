#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace products {

// The rows of a product list a picture window may step through. Stepping moves the opener's
// current row too (satiraGit), so the list shows where the window is.
struct ResimListesi {
    QList<QPair<QString, QString>> satirlar;  // (stock code, name)
    int baslangic = 0;                        // the row the window opens on
    std::function<void(int satir)> satiraGit;

    bool isEmpty() const { return satirlar.isEmpty(); }
    qsizetype size() const { return satirlar.size(); }
};

} // namespace products
