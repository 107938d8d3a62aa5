#pragma once
// What every report over a period holds: its one-row header (the preset chosen and the two days
// it gives), the list of presets and the report's own default preset in the general parameters.
// The dialogs of the reports stand on it (FSelRapport.h).

#include "ClientDataSet.h"
#include "QrSigma.h"

#include <QDate>
#include <QObject>
#include <QStringList>

// The preset of the sales journal, whatever the parameters say.
inline const QString PeriodeMoisDernier = QStringLiteral("Mois dernier");

class TMdRapportPeriode : public QObject {
    Q_OBJECT
public:
    // ColonneDefaut: the column of PARAM_GENE_APPLI holding the default preset (PER_TVA_GL …);
    // empty for a report whose default is fixed (DefautFixe).
    TMdRapportPeriode(const QString& Nom, const QString& ColonneDefaut, QObject* owner = nullptr, const QString& DefautFixe = {});

    TClientDataSet CdsEntete;
    TSQuery QrPeriode;
    TSQuery QrParametrage;

    // The opening of the dialog: the header emptied (or created) with one
    // row in insert, its preset the default one, whose dates the preset rule fills.
    void OuvrirEntete();
    // The labels of QrPeriode, read again, in the order read.
    QStringList Periodes();
    // The preset rule: the label sets both dates; a label of no preset leaves them.
    void CdsEntetePERIODEValidate(TField& Sender);

    QString Periode() const;
    QDate DateDebut() const;
    QDate DateFin() const;
    void DefinirPeriode(const QString& Periode);
    void DefinirDates(const QDate& Debut, const QDate& Fin);

protected:
    // More fields of the header, added before it is created.
    void AjouterChampEntete(const QString& Nom, int Taille);

private:
    QString colonneDefaut_;
    QString defautFixe_;
};

// What one account or one class adds up to.
struct TSommes {
    double Debit = 0;
    double Credit = 0;
    double Solde = 0; // the last running balance, for an account
};

// The day as a statement's header and its files print it.
QString JourRapport(const QDate& Jour);
