#pragma once
// The contributions over a period the user chooses, cut along the declaration periods, and the
// turnover month by month, both by the amount rule of the period list, for the entity the main
// window shows when the company keeps several.

#include "ClientDataSet.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QDate>
#include <QObject>

#include <utility>
#include <vector>

class TMdBaseFactDev;
struct TMontantsCotisations;

// The declaration periods of the current fiscal year from its first one up to the first that ends
// on or after D; the periods go on past the year's end. Refused after 400 periods, which no
// day a user can type needs.
std::vector<std::pair<QDate, QDate>> CalculChargesExercice(TMdBaseFactDev& Base, const QDate& D);

class TMdCharges : public QObject {
    Q_OBJECT
public:
    explicit TMdCharges(QObject* owner = nullptr);
    ~TMdCharges() override;

    TClientDataSet CdsChrgImp;
    TSQuery QrEntreprise;
    TSDataSource DsEntreprise;

    // An empty list, created or emptied.
    void ViderLignes();
    // One row per declaration period overlapping [D1, D2], a part before the first one kept whole.
    void CalculerCotisationsPeriode(const QDate& D1, const QDate& D2);
    // One row per calendar month from D1's to D2's, each for its whole month.
    void CalculerCAPeriode(const QDate& D1, const QDate& D2);

private:
    void AjouterCotisations(const QDate& Du, const QDate& Au, const TMontantsCotisations& m);
    void AjouterCAMois(const QString& Mois, const TMontantsCotisations& m);
    TMdBaseFactDev& base_;
};

inline TMdCharges* MdCharges = nullptr;

// "TOUTES", or the entity shown in the main window when the company keeps several.
QString EntiteCotisations();
