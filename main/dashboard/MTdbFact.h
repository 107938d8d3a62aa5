#pragma once
// The dashboard's own queries: the month's turnover received, and the postings of the treasury,
// products and charges accounts, the journals of opening and carried-forward entries ("AN",
// "RP") never counted.

#include "QrSigma.h"
#include "VclDeriv.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <map>
#include <utility>

class TMdTdbFact : public QObject {
    Q_OBJECT
public:
    explicit TMdTdbFact(QObject* owner = nullptr);
    ~TMdTdbFact() override;

    // MONTANT: receipts before VAT of the invoices, disbursements left out, over DATE_DEB..DATE_FIN.
    TSQuery QrCAMois;
    // MONTANT: the same of the deposit invoices, those of a disbursement invoice left out.
    TSQuery QrCAMoisAcpt;
    // MNT_BQE, MNT_CCP, MNT_CAI per account of 512, 514, 530: up to DATE_FIN.
    TSQuery QrTresoBQE_2, QrTresoCCP_2, QrTresoCAI_2;
    // The same sums over DATE_DEB..DATE_FIN, by account and month (ANNEE, MOIS).
    TSQuery QrTresoBQE, QrTresoCCP, QrTresoCAI;
    // The same sums before DATE_DEB.
    TSQuery QrTresoBQE_Ant, QrTresoCCP_ANT, QrTresoCAI_ANT;
    // PRODUITS per account of class 7, CHARGES per account of class 6, over DATE_DEB..DATE_FIN, by
    // month as above.
    TSQuery QrProduits, QrCharges;
    // CHARGES per account of classes 60 to 69 with NOM_A_AFFICHER, largest first (code on a tie).
    TSQuery QrTopCharges;
    // Its first column is 0 when nothing the dashboard record counts exists (ID_EXERCICE: the
    // current fiscal year, ANNEE: the year of its start).
    TSQuery QrDonneesPresentes;
    // The turnover of each month of DATE_DEB..DATE_FIN for ENTITE_RAISOC (TABLEAU_BORD_MOIS).
    TSQuery QrSuiviMois;
    // TABLEAU_BORD limited to one entity.
    TSStoredProc SpTableauBordEntite;

    // The sum of the column over the rows of the query opened on those dates (an invalid date
    // leaves its parameter out).
    static double Somme(TSQuery& Requete, const QString& Colonne, const QDate& Debut, const QDate& Fin);
    // The sums of the column by (year, month) over the rows of a query by month.
    static std::map<std::pair<int, int>, double> SommesParMois(TSQuery& Requete, const QString& Colonne, const QDate& Debut, const QDate& Fin);
};

inline TMdTdbFact* MdTdbFact = nullptr;
