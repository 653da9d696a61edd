#pragma once

#include <memory>

namespace session {

// The shared wait indicator ("Lütfen Bekleyin..."). Logic shows it around long work; the
// program installs the window, tests leave the host empty or count calls.
class BeklemeHost {
public:
    virtual ~BeklemeHost() = default;
    virtual void goster() = 0;  // shows and repaints at once
    virtual void gizle() = 0;
    virtual bool acikMi() const = 0;
};

void setBeklemeHost(std::shared_ptr<BeklemeHost> host);
BeklemeHost* beklemeHost();
void BeklemeGoster();
void BeklemeGizle();

// Shows the indicator for a scope; hides it also when the work throws.
class BeklemeKapsami {
public:
    BeklemeKapsami() { BeklemeGoster(); }
    ~BeklemeKapsami() { BeklemeGizle(); }
    BeklemeKapsami(const BeklemeKapsami&) = delete;
    BeklemeKapsami& operator=(const BeklemeKapsami&) = delete;
};

} // namespace session
