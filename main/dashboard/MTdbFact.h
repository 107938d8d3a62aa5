#pragma once
// The dashboard's own queries: the month's turnover received, and the postings of the treasury,
// products and charges accounts, the journals of opening and carried-forward entries ("AN",
// "RP") never counted.

#include "QrSigma.h"
#include "VclDeriv.h"

#include <QDate>
#include <QObject>
#include <QString>

class TMdTdbFact : public QObject {
    Q_OBJECT
public:
    explicit TMdTdbFact(QObject* owner = nullptr);
    ~TMdTdbFact() override;

    // MONTANT: the turnover received over DATE_DEB..DATE_FIN as the receipts book lists it, before
    // VAT, disbursements left out: the receipts of the documents and of the deposits, from the
    // kept sums.
    TSQuery QrCARecu;
    // MNT_BQE, MNT_CCP, MNT_CAI per account of 512, 514, 530: before DATE_DEB.
    TSQuery QrTresoBQE_Ant, QrTresoCCP_ANT, QrTresoCAI_ANT;
    // SOLDE (debit less credit) per account of 512, 514, 530 and of classes 6 and 7, with its
    // NOM_A_AFFICHER, and day (JOUR) over DATE_DEB..DATE_FIN: what the accounting page sums.
    TSQuery QrSoldesJours;
    // Its first column is 0 when nothing the dashboard record counts exists (ID_EXERCICE: the
    // current fiscal year, ANNEE: the year of its start).
    TSQuery QrDonneesPresentes;
    // What each month of DATE_DEB..DATE_FIN adds for ENTITE_RAISOC to its counted receipts
    // (TABLEAU_BORD_MOIS).
    TSQuery QrSuiviMois;
    // TABLEAU_BORD's outputs from the sums of the counted receipts by kind.
    TSStoredProc SpTableauBordSommes;

    // The sum of the column over the rows of the query opened on those dates (an invalid date
    // leaves its parameter out).
    static double Somme(TSQuery& Requete, const QString& Colonne, const QDate& Debut, const QDate& Fin);
};

inline TMdTdbFact* MdTdbFact = nullptr;
