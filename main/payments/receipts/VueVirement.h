#pragma once
// What the transfers data module asks of the entry form open on it, besides the focus of a refused
// check: the date as the user typed it, which the module takes when the transfer is stored.

#include <QString>

class TVueVirement {
public:
    virtual ~TVueVirement() = default;
    virtual QString TexteDateVirement() const = 0;
};
