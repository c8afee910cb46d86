#pragma once

namespace orx {

// The busy cursor for the length of a scope. Nested guards stack, as Qt's override cursors do, so
// the arrow comes back only when the outermost one ends.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace orx
