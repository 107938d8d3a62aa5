#pragma once
// What a book over a period lists, and the sums under it: the receipts book and the expense book
// share both.

#include "ChoixEntite.h"

#include <QDate>
#include <QString>

// A period (both days included), an entity (ToutesEntites: all of them), a text found in the names
// of the customers or suppliers, and whether the disbursements are left out.
struct TFiltresLivre {
    QDate Debut;
    QDate Fin;
    QString Entite = ToutesEntites;
    QString Nom;
    bool HorsDebours = true;
};

// The sums under the list, the opening amounts of the period included, and those alone (shown
// only when one of them is not 0).
struct TTotauxLivre {
    double HT = 0;
    double TVA = 0;
    double TTC = 0;
    double InitHT = 0;
    double InitTVA = 0;
    double InitTTC = 0;
    bool AvecInit = false;
};
