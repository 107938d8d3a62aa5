#pragma once
// What the data modules of the yearly rate tables reach of their windows while these are open: the
// list, and the entry form on the list's current row. Each window registers with its data module
// when it opens and leaves when it closes.

#include <QString>

// The list of the years.
class TVueListeAnnuelle {
public:
    virtual ~TVueListeAnnuelle() = default;
    // First, previous, next and last, by the current row.
    virtual void MajBoutonsNavigation() = 0;
    // "Modifier" and "Supprimer", by what the list holds.
    virtual void MajBoutonsActions() = 0;
};

// The entry form of one year.
class TVueSaisieAnnuelle {
public:
    virtual ~TVueSaisieAnnuelle() = default;
    // Gives the focus to the form's entry of that column, when the form shows one.
    virtual void FocaliserChamp(const QString& Colonne) = 0;
    // The row was read again from the database (the year may no longer be new).
    virtual void LigneRelue() = 0;
};
