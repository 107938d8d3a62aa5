#pragma once
// What the contacts data module asks of the contacts list while it is open: its buttons follow
// the current contact after every move, cancel and write.

class TVueListeContacts {
public:
    virtual ~TVueListeContacts() = default;
    virtual void MajBoutons() = 0;
};
