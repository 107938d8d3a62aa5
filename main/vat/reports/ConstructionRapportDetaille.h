#pragma once
// What a run of a detailed VAT report shares, CA3 or CA12: the names, labels and documents read
// once for the run, the running balance of the box being written, and the rows of the accounting
// lines of a box query.

#include "FiltresCases.h"
#include "LignesRapportDetaille.h"
#include "QrSigma.h"

#include <QHash>
#include <QPair>

#include <functional>

enum class TTiers { Client, Fournisseur };

struct TConstructionRapport {
    std::function<void(const TLigneRapportDetaille&)> Sortie;
    std::function<void(TQuery&)> Lire; // a query read again over the period
    // The rate of a VAT code, in percent.
    std::function<double(const QString&)> TauxDe;
    QHash<QString, QString> Clients, Fournisseurs, LibellesTVA;
    QHash<QString, double> PourcentagesTVA; // DF_TVA_POURC by code
    QHash<QPair<int, int>, QPair<QString, QString>> Documents; // the sales document of an entry and its type
    QHash<QPair<QString, int>, int> LignesRecettes;
    QString Titre;
    double Solde = 0;

    // The row under the current title, Ajout added to the balance, written.
    void Ajouter(TLigneRapportDetaille& Ligne, double Ajout);
};

// The look-ups of a detailed report: names, supplier names, VAT labels and rates by code, and
// the sales document of every entry dated in the period or due in it.
void DeclarerReferencesRapport(TSQuery& Clients, TSQuery& Fournisseurs, TSQuery& TVA, TSQuery& Liens, TSQuery& LiensE);
// Those read for a run on that basis.
void LireReferencesRapport(TConstructionRapport& C, TQuery& Clients, TQuery& Fournisseurs, TQuery& TVA, TQuery& Liens);

// The label of a sales document's type: "Facture", "Avoir", "Acompte", "Avoir Acompte"; empty
// for another.
QString LibelleTypeDocument(const QString& Type);

// What the rows of a box query read of a line: neither its account, its nature nor its due date.
inline const QString ColonnesEcritures = QStringLiteral(
    "T.MONTANT_DEBIT, T.MONTANT_CREDIT, T.BASE_HT, T.CLI_CODE, T.FOU_CODE, T.ID, T.DATE_PIECE, T.DF_TYPE_TVA, T.DF_NUM, T.ID_EXERCICE");

// How the rows of a box query are written.
struct TFormeEcritures {
    TTiers Tiers;
    TSens Sens; // of the amount
    bool AvecTaux; // the rate and the base are written
    QString TexteTaux; // written in place of the rate, when not empty
};
// One row per line of the query, read again over the period, in its order, each added to the
// balance.
void AjouterEcritures(TConstructionRapport& C, TQuery& Requete, const TFormeEcritures& Forme);
