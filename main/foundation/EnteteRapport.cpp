/*
 * Holds the header of a report, a period and its two dates, as a single record in memory.
 * OuvrirEntete must come first: it creates or empties the dataset, appends the record and sets the
 * default period. Setting a period triggers the field's validation, which works out the dates from
 * today's date; the accessors then read them back.
 */
#include "EnteteRapport.h"

#include "DeclarationModule.h"
#include "Horloge.h"
#include "OutilsDonnees.h"
#include "PeriodesRapport.h"

namespace {

const QString Periode_ = QStringLiteral("PERIODE");
const QString Debut_ = QStringLiteral("DATE_DEBUT");
const QString Fin_ = QStringLiteral("DATE_FIN");

} // namespace

TMdRapportPeriode::TMdRapportPeriode(const QString& Nom, const QString& ColonneDefaut, QObject* owner, const QString& DefautFixe)
    : QObject(owner)
    , colonneDefaut_(ColonneDefaut)
    , defautFixe_(DefautFixe)
{
    setObjectName(Nom);
    CdsEntete.setObjectName(QStringLiteral("CdsEntete"));
    // The handler is attached to the field once and serves both the default set by code and a
    // period chosen by the user.
    CdsEntete.AddField(Periode_, ftString, 50).OnValidate = [this](TField& Sender) { CdsEntetePERIODEValidate(Sender); };
    CdsEntete.AddField(Debut_, ftDate);
    CdsEntete.AddField(Fin_, ftDate);
    DeclarerLecture(QrPeriode, QStringLiteral("QrPeriode"), QStringLiteral("SELECT DIF_LIB FROM PARAMS WHERE ZON_CODE = 'PER_RAPPORT'"));
    // The column name is placed in the SQL text itself, as a parameter cannot stand for a column,
    // so ColonneDefaut must be a plain column name.
    if (!colonneDefaut_.isEmpty())
        DeclarerLecture(QrParametrage, QStringLiteral("QrParametrage"), QStringLiteral("SELECT %1 FROM PARAM_GENE_APPLI").arg(colonneDefaut_));
}

void TMdRapportPeriode::AjouterChampEntete(const QString& Nom, int Taille)
{
    CdsEntete.AddField(Nom, ftString, Taille);
}

void TMdRapportPeriode::OuvrirEntete()
{
    // CreateDataSet is for the first opening only; later ones empty the dataset, so that it never
    // holds more than the new record.
    if (CdsEntete.Active())
        CdsEntete.EmptyDataSet();
    else
        CdsEntete.CreateDataSet();
    QString defaut = defautFixe_;
    if (!colonneDefaut_.isEmpty()) {
        QrParametrage.Close();
        QrParametrage.Open();
        // When a column is given, its value replaces the fixed default, even with an empty text if
        // the table has no row.
        defaut = QrParametrage.IsEmpty() ? QString() : QrParametrage.Fields(0).AsString();
    }
    // The record must exist before the period is set, since the validation writes the dates into
    // it.
    CdsEntete.Append();
    DefinirPeriode(defaut);
}

QStringList TMdRapportPeriode::Periodes()
{
    return donnees::LibellesListe(QrPeriode);
}

void TMdRapportPeriode::CdsEntetePERIODEValidate(TField& Sender)
{
    // A period for which no dates are found leaves both as they are, so dates set through
    // DefinirDates are kept.
    if (const auto dates = PeriodeRapport(Sender.AsString(), Aujourdhui()))
        DefinirDates(dates->Debut, dates->Fin);
}

QString TMdRapportPeriode::Periode() const
{
    return CdsEntete.FieldByName(Periode_).AsString();
}

QDate TMdRapportPeriode::DateDebut() const
{
    const TField& f = CdsEntete.FieldByName(Debut_);
    // A null field becomes a null QDate, the same value that DefinirDates takes to clear a date.
    return f.IsNull() ? QDate() : f.AsDateTime().date();
}

QDate TMdRapportPeriode::DateFin() const
{
    const TField& f = CdsEntete.FieldByName(Fin_);
    return f.IsNull() ? QDate() : f.AsDateTime().date();
}

void TMdRapportPeriode::DefinirPeriode(const QString& Periode)
{
    CdsEntete.FieldByName(Periode_).SetAsString(Periode);
}

void TMdRapportPeriode::DefinirDates(const QDate& Debut, const QDate& Fin)
{
    for (const auto& [nom, jour] : {std::pair{Debut_, Debut}, std::pair{Fin_, Fin}}) {
        TField& f = CdsEntete.FieldByName(nom);
        if (jour.isNull())
            f.Clear();
        else
            f.SetAsDateTime(jour.startOfDay());
    }
}

QString JourRapport(const QDate& Jour)
{
    // 5 March 2024 gives "05/03/2024"; a null date gives an empty text.
    return Jour.toString(QStringLiteral("dd/MM/yyyy"));
}
