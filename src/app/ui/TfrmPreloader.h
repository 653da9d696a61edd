#pragma once

#include "session/Bekleme.h"

#include <QFrame>

namespace app {

// The wait window: a small borderless stay-on-top frame with "Lütfen Bekleyin...", centred on
// the main window. Nested show/hide pairs keep it up until the outermost work ends.
class TfrmPreloader : public QFrame, public session::BeklemeHost {
    Q_OBJECT
public:
    explicit TfrmPreloader(QWidget* parent = nullptr);
    void goster() override;
    void gizle() override;
    bool acikMi() const override { return m_derinlik > 0; }
    int derinlik() const { return m_derinlik; }

private:
    int m_derinlik = 0;
};

} // namespace app
