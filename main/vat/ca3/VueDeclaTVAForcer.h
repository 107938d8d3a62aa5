#pragma once
// What the CA3 module asks of the forced-values window while it is open.

#include <QString>

class TVueDeclaTVAForcer {
public:
    virtual ~TVueDeclaTVAForcer() = default;
    // The focus on the edit of that name, where a refused figure is to be corrected.
    virtual void FocaliserSaisie(const QString& NomControle) = 0;
};
