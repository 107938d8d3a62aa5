/*
 * Reads the statistics lines of a book, fiscal year by fiscal year and type by type, and writes
 * them into a memory dataset. The caller first gets the right query from LectureStatistiques and
 * the types from TypesChoisis, then ParcourirStatistiques hands over each row as a
 * TLigneStatistique through a callback, and EcrireStatistiques stores a vector of such lines. The
 * SQL and the bound parameters depend on the same third party and entity, so both calls need the
 * same values. TChampsStatistiques supplies the column names that differ between books.
 */
#include "StatistiquesLivre.h"

#include "ChoixEntite.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"

#include <QDateTime>

namespace {

QDateTime Jour(const QDate& Date)
{
    // A valid date with a null time gives midnight, which suits the date-only columns.
    return QDateTime(Date, QTime());
}

QString Nom(const char* Champ)
{
    return QString::fromLatin1(Champ);
}

bool ParEntite(const QString& Entite)
{
    // An empty entity and ToutesEntites both mean no filter. The SQL text and the parameter
    // binding both rely on this test, which keeps them in step.
    return !Entite.isEmpty() && Entite != ToutesEntites;
}

} // namespace

void DeclarerExercicesStatistiques(TSQuery& Exercices)
{
    DeclarerLecture(Exercices, QStringLiteral("QrExercice"),
        QStringLiteral("Select ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT, PER_CALC From EXERCICES Order By ID"));
}

TSQuery& LectureStatistiques(TSQuery& Tous, const QString& SqlTous, TSQuery& UnTiers, const QString& SqlTiers, const QString& Tiers,
    const QString& Colonne, const QString& Entite)
{
    // The two queries differ by their third-party parameter, so an empty Tiers selects the one
    // that has none.
    TSQuery& lecture = Tiers.isEmpty() ? Tous : UnTiers;
    lecture.Close();
    // The marker is replaced in a copy, leaving the template intact. With the column "F.ENT" it
    // becomes "And F.ENT = :ENTITE_RAISOC"; without a filter it vanishes, and the parameter with
    // it.
    lecture.SetSQL(QString(Tiers.isEmpty() ? SqlTous : SqlTiers)
                       .replace(QStringLiteral("%ENTITE%"), ParEntite(Entite) ? QStringLiteral("And %1 = :ENTITE_RAISOC").arg(Colonne) : QString()));
    return lecture;
}

QString EntiteDemandee(const QString& Entite)
{
    return ParEntite(Entite) ? Entite : ToutesEntites;
}

QStringList TypesChoisis(TSQuery& Types, const char* Champ, const QString& Type)
{
    // A type asked for by the user is taken as it is, without reading the table; otherwise every
    // row of the table gives one.
    if (!Type.isEmpty())
        return {Type};
    QStringList types;
    Types.Close();
    Types.Open();
    for (Types.First(); !Types.Eof(); Types.Next())
        types << Types.FieldByName(Nom(Champ)).AsString();
    Types.Close();
    return types;
}

void ParcourirStatistiques(TSQuery& Exercices, TSQuery& Lecture, const TChampsStatistiques& Champs, const QStringList& Types, const QString& Tiers,
    const QString& Entite, const std::function<void(TLigneStatistique&, TSQuery& Lecture)>& Ligne)
{
    const auto texte = [&Lecture](const char* Champ) { return Lecture.FieldByName(Nom(Champ)).AsString(); };
    const auto date = [&Lecture](const char* Champ) { return Lecture.FieldByName(Nom(Champ)).AsDateTime().date(); };
    Exercices.Close();
    Exercices.Open();
    for (Exercices.First(); !Exercices.Eof(); Exercices.Next()) {
        const int exercice = Exercices.FieldByName(QStringLiteral("ID")).AsInteger();
        // The query is opened once per year and type: 3 years and 4 types make 12 readings. An
        // empty type list reads nothing.
        for (const QString& type : Types) {
            // The query is closed before its parameters change, so that Open runs it again with
            // the new values.
            Lecture.Close();
            Lecture.ParamByName(QStringLiteral("ID_EXERCICE")).SetValue(exercice);
            Lecture.ParamByName(Nom(Champs.ParamType)).SetAsString(type);
            // These two parameters exist only in the SQL that LectureStatistiques built for a
            // third party or an entity, so they are bound under the same conditions.
            if (!Tiers.isEmpty())
                Lecture.ParamByName(Nom(Champs.ParamTiers)).SetAsString(Tiers);
            if (ParEntite(Entite))
                Lecture.ParamByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(Entite);
            Lecture.Open();
            for (Lecture.First(); !Lecture.Eof(); Lecture.Next()) {
                TLigneStatistique ligne;
                ligne.Exercice = Lecture.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger();
                ligne.Date = date(Champs.Date);
                ligne.Du = date("DT_DEB_EX");
                ligne.Au = date("DT_FIN_EX");
                ligne.Nature = texte(Champs.Nature);
                ligne.Id = Lecture.FieldByName(QStringLiteral("ID")).AsInteger();
                ligne.Montant = Lecture.FieldByName(Nom(Champs.Montant)).AsFloat();
                ligne.CodeType = texte(Champs.Type);
                ligne.LibelleType = texte(Champs.LibelleType);
                // A row without a third party is kept under a fixed code and label. The code has
                // seven characters, the width declared for that column.
                const bool sansTiers = Lecture.FieldByName(Nom(Champs.CodeTiers)).IsNull();
                ligne.CodeTiers = sansTiers ? QStringLiteral("0000000") : texte(Champs.CodeTiers);
                ligne.NomTiers = sansTiers ? QStringLiteral("Non précisé") : texte(Champs.NomTiers);
                // The callback may change the line or read further columns, as the query still
                // stands on its row. Moving or closing it there would upset this loop.
                Ligne(ligne, Lecture);
            }
        }
    }
    Lecture.Close();
    Exercices.Close();
}

void DeclarerStatistiques(TClientDataSet& Stat, const TChampsStatistiques& Champs, int TailleNature)
{
    Stat.setObjectName(QStringLiteral("CdsStat"));
    // Field names mix fixed ones with those of the book; the width of NATURE comes from the
    // caller. The formats below need these fields to exist already.
    DeclarerChamps(Stat,
        {{"EXERCICE", ftInteger}, {Champs.StatType, ftString, 10}, {Champs.StatLibelleType, ftString, 30}, {"MONTANT", ftFloat},
            {"NATURE", ftString, TailleNature}, {"ID", ftInteger}, {Champs.StatCodeTiers, ftString, 7}, {Champs.StatNomTiers, ftString, 60},
            {"PERIODE_DU", ftDate}, {"PERIODE_AU", ftDate}, {Champs.StatDate, ftDate}});
    FormaterChamp(Stat.FieldByName(QStringLiteral("MONTANT")), FormatMontant, QStringLiteral("0.00"));
    for (const char* date : {Champs.StatDate, "PERIODE_DU", "PERIODE_AU"})
        FormaterDate(Stat.FieldByName(Nom(date)));
}

void EcrireStatistiques(TClientDataSet& Stat, const TChampsStatistiques& Champs, const std::vector<TLigneStatistique>& Lignes)
{
    // The first call creates the dataset from its declared fields; later ones empty it, so lines
    // of an earlier search do not remain.
    if (!Stat.Active())
        Stat.CreateDataSet();
    else
        Stat.EmptyDataSet();
    for (const TLigneStatistique& l : Lignes) {
        Stat.Append();
        Stat.FieldByName(QStringLiteral("EXERCICE")).SetAsInteger(l.Exercice);
        Stat.FieldByName(Nom(Champs.StatType)).SetAsString(l.CodeType);
        Stat.FieldByName(Nom(Champs.StatLibelleType)).SetAsString(l.LibelleType);
        Stat.FieldByName(QStringLiteral("MONTANT")).SetAsFloat(l.Montant);
        Stat.FieldByName(QStringLiteral("NATURE")).SetAsString(l.Nature);
        Stat.FieldByName(QStringLiteral("ID")).SetAsInteger(l.Id);
        Stat.FieldByName(Nom(Champs.StatCodeTiers)).SetAsString(l.CodeTiers);
        Stat.FieldByName(Nom(Champs.StatNomTiers)).SetAsString(l.NomTiers);
        Stat.FieldByName(QStringLiteral("PERIODE_DU")).SetAsDateTime(Jour(l.Du));
        Stat.FieldByName(QStringLiteral("PERIODE_AU")).SetAsDateTime(Jour(l.Au));
        Stat.FieldByName(Nom(Champs.StatDate)).SetAsDateTime(Jour(l.Date));
        Stat.Post();
    }
    // Merging the log makes the appended rows the base data instead of pending insertions. The
    // cursor then returns to the first row, since appending left it on the last.
    Stat.MergeChangeLog();
    Stat.First();
}
