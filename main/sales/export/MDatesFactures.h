#pragma once
// The data module of the invoices between two dates: the invoices dated in a period (both days
// included, whatever the time of a date), newest first, filtered by their states and by entity,
// and the refresh of the stored amounts they show. It writes nothing else.

#include "QrSigma.h"
#include "VclDeriv.h"

#include <QDate>
#include <QObject>
#include <QString>

// The state boxes of the screen as they are ticked.
struct TEtatsFactures {
    bool Toutes = true;
    bool Validees = false;
    bool Annulees = false;
    bool Reglees = false;
    bool NonReglees = false;
};

class TMdDatesFactures : public QObject {
    Q_OBJECT
public:
    explicit TMdDatesFactures(QObject* owner = nullptr);

    // Every column of FACTDEV and CIVILITES; amounts and dates carry their display formats.
    TSQuery TblFactures;
    TSDataSource DsFactures;
    TSStoredProc SpMajMontant;

    // Brings the stored amounts of the documents up to date.
    void MajMontant();

    // Reads the invoices of the period in those states for the entity (ToutesEntites: all).
    void Rechercher(const QDate& Debut, const QDate& Fin, const TEtatsFactures& Etats, const QString& Entite);

    // The conditions that follow the period: the states, then the entity as the parameter ENTITE.
    static QString Filtre(const TEtatsFactures& Etats, bool ParEntite);

private:
    QString modele_;
};
