/*
 * Builds and prepares the rows of monthly figures and works out which of their months take an
 * entry. Each monthly column is reached through ColonneMois, so the update list, the zeroing of a
 * new row and the field handlers agree on the names. A first VAT month runs from 1 to 13, where 13
 * lies past December and closes all twelve months. The field handlers raise the shared flag
 * MajCANecessaire, which nothing here lowers.
 */
#include "InitCA.h"

#include "ActiviteEntreprise.h"
#include "AnnulationSaisie.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "Messages.h"
#include "UClassesParam.h"

#include <QDate>

namespace {

const char* const Prefixes[] = {"BIENS", "SERV", "FACT", "DEP"};
const char* const PrefixesTVA[] = {"BIENS", "SERV", "DEP"};

QStringList Colonnes()
{
    // The list holds 86 names: the two keys and, for each of 12 months, four figures and three VAT
    // amounts. FACT has no VAT column.
    QStringList colonnes{QStringLiteral("ANNEE"), QStringLiteral("ENTITE_RAISOC")};
    for (int mois = 1; mois <= 12; ++mois) {
        for (const char* p : Prefixes)
            colonnes << ColonneMois(p, mois);
        for (const char* p : PrefixesTVA)
            colonnes << ColonneMois(p, mois, true);
    }
    return colonnes;
}

int PremierMoisSelonDebut(const QDate& DebutTVA, int Annee)
{
    // An invalid date or a start after the year gives 13. With a start in April 2023, the year
    // 2022 gives 13, 2023 gives 4 and 2024 gives 1.
    if (!DebutTVA.isValid() || Annee < DebutTVA.year())
        return 13;
    return Annee == DebutTVA.year() ? DebutTVA.month() : 1;
}

} // namespace

QString ColonneMois(const char* Prefixe, int Mois, bool TVA)
{
    // The month is padded to two digits: BIENS, 3 and true give BIENS_03_TVA.
    return QStringLiteral("%1_%2%3").arg(QLatin1String(Prefixe)).arg(Mois, 2, 10, QLatin1Char('0')).arg(QLatin1String(TVA ? "_TVA" : ""));
}

void DefinirInitCA(TSQuery& QrInitCA)
{
    DeclarerModifiable(QrInitCA, QStringLiteral("QrInitCA"), QStringLiteral("Select * From INIT_CA Order By ANNEE, ENTITE_RAISOC"),
        QStringLiteral("INIT_CA"), {QStringLiteral("ANNEE"), QStringLiteral("ENTITE_RAISOC")}, Colonnes());
}

void NouvelleLigneInitCA(TDataSet& Ligne, int Annee, const QString& Entite)
{
    Ligne.FieldByName(QStringLiteral("ANNEE")).SetAsInteger(Annee);
    // A null QString is replaced by an empty, non-null text: a null key would never match an SQL
    // comparison by equality.
    Ligne.FieldByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(Entite.isNull() ? QString(QStringLiteral("")) : Entite);
    for (int mois = 1; mois <= 12; ++mois) {
        for (const char* p : Prefixes)
            Ligne.FieldByName(ColonneMois(p, mois)).SetValue(0);
        for (const char* p : PrefixesTVA)
            Ligne.FieldByName(ColonneMois(p, mois, true)).SetValue(0);
    }
}

int AnneePremierExercice(TSQuery& QrExercice)
{
    QrExercice.Close();
    QrExercice.SetSQL(QStringLiteral("Select ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT, PER_CALC From EXERCICES Where ID = 1"));
    QrExercice.Open();
    if (QrExercice.IsEmpty())
        return 0;
    return QrExercice.FieldByName(QStringLiteral("DT_DEB_EX")).AsDateTime().date().year();
}

TSaisieCA SaisieCA(int Activite, bool AssujettiTVA, const QDate& DebutTVA, int Annee)
{
    TSaisieCA s;
    s.Biens = !ActiviteServicesSeuls(Activite);
    s.Services = !ActiviteBiensSeuls(Activite);
    s.PremierMoisTVA = AssujettiTVA ? PremierMoisSelonDebut(DebutTVA, Annee) : 13;
    return s;
}

int PremierMoisTVADepenses(bool AssujettiTVA, const QDate& DebutTVA, int Annee)
{
    // The default is the opposite of the one in SaisieCA: a company not liable to VAT gets 1 here,
    // which closes no month, and 13 there.
    return AssujettiTVA ? PremierMoisSelonDebut(DebutTVA, Annee) : 1;
}

bool ConfirmerAnnulationInitCA()
{
    return AnnulationConfirmee();
}

void PreparerChampsInitCA(TDataSet& InitCA)
{
    for (int mois = 1; mois <= 12; ++mois) {
        for (const char* p : {"BIENS", "SERV", "DEP", "FACT"})
            for (bool tva : {false, true}) {
                if (tva && QLatin1String(p) == QLatin1String("FACT"))
                    continue;
                TField& f = InitCA.FieldByName(ColonneMois(p, mois, tva));
                const QString format = QLatin1String(p) == QLatin1String("FACT") ? QStringLiteral("### ##0;-### ##0;0")
                                                                                 : QStringLiteral("### ##0.00;-### ##0.00;0.00");
                // The format is captured by copy because the handler outlives this loop. Text
                // asked for editing skips the format and its thousands spaces.
                f.OnGetText = [format](TField& champ, QString& texte, bool affichage) {
                    texte = affichage ? FormatFloat(format, champ.AsFloat()) : champ.AsString();
                };
                f.OnChange = [](TField&) { MajCANecessaire = true; };
            }
    }
}
