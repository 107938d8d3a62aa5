#pragma once
// What the validation of entries and the closing of a fiscal year ask of the database: the
// validation of a period's accounting lines, the closing in one transaction (the two steps of
// CLOTURE_EXERCICE, then the validation of the whole year, on the program's day), the counts of the
// documents left unsettled that the check before closing shows, and whether a later year exists.

#include "DeclarationModule.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QDate>
#include <QObject>

// The company is liable to VAT: it posts its operations and writes a FEC file.
bool EntrepriseAssujettie();

class TMdCloture : public QObject {
    Q_OBJECT
public:
    explicit TMdCloture(QObject* owner = nullptr);

    // The counts of the check before closing, each with the year as :EXERCICE, field NOMBRE.
    TSQuery QrFactNV, QrFactNR, QrAcptNV, QrAcptNR, QrAvoirNV, QrAvoirNR, QrAANV, QrAANR;
    // The highest year number, field EXERCICE.
    TSQuery QrExercices;
    // One row when an operation of the year (:EXERCICE, :DEBUT, :FIN) is still to be posted.
    TSQuery QrNonComptabilise;
    // The open years that end before the year :EXERCICE starts, field NOMBRE.
    TSQuery QrPrecedentsOuverts;
    TSStoredProc SpValidation;
    TSStoredProc SpCloture;

    // The count of one of the queries above for the year.
    int Compter(TSQuery& Requete, int Exercice);

    // Validates the lines of the period on the day given; false after the error box.
    bool ValiderPeriode(const QDate& Debut, const QDate& Fin, const QDate& Jour);
    // Validates the whole year on the day given and closes it, the next year (when it exists) opening
    // with its balance-sheet accounts, all of it or nothing; false after the error box. A company
    // liable to VAT cannot close a year whose operations are not all posted, and no year closes
    // before the day after its end.
    bool Cloturer(int Exercice, const QDate& Debut, const QDate& Fin, const QDate& Jour);
    // No year has a higher number.
    bool DernierExercice(int Exercice);
    // A year ending on Fin closes from the day after only (the procedure refuses it too): false
    // after the error box when Jour is too early.
    static bool ClotureAutorisee(const QDate& Fin, const QDate& Jour);
    // Every earlier year of the company is closed (the procedure refuses it too): false after the
    // error box otherwise.
    bool PrecedentsClos(int Exercice);

private:
    void Valider(const QDate& Debut, const QDate& Fin, const QDate& Jour);
};
