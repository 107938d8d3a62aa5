#pragma once
// The ACRE reduced rates by year, in one design for both schemes: ACCRE, three periods, for an
// activity started before 01/04/2020, and ACCRE_2020, one period, from that day. The default rows
// come from the database's procedures; the periods are dates of the company that it computes.

#include "MTableAnnuelle.h"

#include <QDate>
#include <QDateTime>

#include <vector>

struct TSchemaAccre {
    const char* Table;
    int Periodes;
    const char* ProcedureDefaut;
    const char* ProcedureDates;
    // The year belongs to the program's own settings.
    const char* TexteProtege;
    // The expiry box begins with it.
    const char* TexteExpiration;
    // The entry form's "Valeurs par défaut" fills the year through ACCRE_DEF_ANNEE.
    bool DefautAnnee;
};
extern const TSchemaAccre SchemaAccre;
extern const TSchemaAccre SchemaAccre2020;

// The scheme of a company by its activity start date.
const TSchemaAccre& SchemaActivite(const QDate& DebutActivite);

class TMdAccre : public TMdTableAnnuelle {
    Q_OBJECT
public:
    explicit TMdAccre(const TSchemaAccre& Schema, QObject* owner = nullptr);
    ~TMdAccre() override;

    const TSchemaAccre& Schema;
    TSQuery& QrAccre = Requete;
    TSUpdateSQL& UpdAccre = Maj;
    TSDataSource& DsAccre = Source;
    TSQuery QrRechFactures;
    TSStoredProc SpTauxAccre;
    TSStoredProc SpTauxAccreAnnee;
    TSStoredProc SpAccreDates;

    // The rate columns of a period (1 to 3): goods contribution, goods income tax, services
    // contribution, services income tax.
    static QStringList ColonnesPeriode(int Periode);

    // An empty table receives the company's default rows; the list then shows them.
    void RemplirSiVide();
    // "Valeurs par défaut" of the list, after the user confirmed: the default rows again.
    void ValeursParDefaut();
    // "Valeurs par défaut" of the entry form: the defaults of the row's year, read back into the row.
    void ValeursParDefautAnnee();
    // The last day of each period, from the activity start.
    std::vector<QDate> FinsPeriodes();
    // The expiry box when the last period ended before that moment.
    void SignalerExpiration(const std::vector<QDate>& Fins, const QDateTime& Maintenant);
    // Refused for a year of the program's settings and for a year with sales documents; otherwise
    // after the confirmation the settings ask for. True when deleted.
    bool Supprimer();
    bool SuppressionPossible() const;

private:
    void QrAccreNewRecord(TDataSet& DataSet);
    void QrAccreBeforePost(TDataSet& DataSet);
    void ExecuterDefaut(TSStoredProc& Procedure, std::vector<std::pair<const char*, QVariant>> Entrees);
    QStringList Colonnes(const char* Activite) const;
};

// The module of the list open, by its scheme.
inline TMdAccre* MdAccre = nullptr;
inline TMdAccre* MdAccre_2020 = nullptr;
