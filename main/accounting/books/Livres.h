#pragma once
// The two legal books of a period on the base data module: the receipts book (QrERecette: the
// receipts, and the refunds of credit notes as negative lines) and the purchases register
// (QrAchats), each with what the period carries in from before the program (CALCUL_CA_INIT,
// CALCUL_CA_INIT_DEP) and its totals. Both list their lines by date, then key.

#include <QDate>
#include <QString>

struct TMontantsLivre {
    double InitTTC = 0, InitHT = 0, InitTVA = 0;
    double TotalTTC = 0, TotalHT = 0, TotalTVA = 0;
};

// A book's selection: "Hors débours" leaves out the disbursements; an entity other than "TOUTES"
// keeps its own lines and opening amounts only (the name is bound as it stands).
struct TSelectionLivre {
    QDate Debut, Fin;
    bool HorsDebours = false;
    QString Entite = QStringLiteral("TOUTES");
    // The purchases register keeps the suppliers whose name begins with it, whatever its case.
    QString Fournisseur = QString();
};

// Opens QrERecette on the selection, the payment-mode labels read again; false when it has no
// line. The totals are rounded to the cent.
bool OuvrirLivreRecettes(const TSelectionLivre& Selection, TMontantsLivre& Montants);
// Opens QrAchats the same way; its totals are the raw sums.
bool OuvrirLivreAchats(const TSelectionLivre& Selection, TMontantsLivre& Montants);
