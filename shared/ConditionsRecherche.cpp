/*
 * Collects SQL conditions and their parameter values side by side, then turns them into a clause
 * and binds the values. The typed searches go through one routine that puts column and text in the
 * same case, so the comparison ignores case. The clause must reach the query before the values do,
 * since binding looks parameters up by name in the query's text.
 */
#include "ConditionsRecherche.h"

#include "Query.h"

namespace {

// The longest text a UTF8 VARCHAR holds; no searched column comes near it.
constexpr qsizetype LongueurMaximale = 8191;

} // namespace

void TConditionsRecherche::Etat(int Choix, const QString& Colonne)
{
    if (Choix == 1)
        conditions_ << Colonne + QStringLiteral(" = 'T'");
    else if (Choix == 2)
        conditions_ << Colonne + QStringLiteral(" = 'F'");
}

void TConditionsRecherche::Contient(const QString& Colonne, const QString& Parametre, const QString& Texte, bool Majuscules)
{
    Chercher(QStringLiteral("Position(%2 In %1) > 0"), Colonne, Parametre, Texte, Majuscules);
}

void TConditionsRecherche::CommencePar(const QString& Colonne, const QString& Parametre, const QString& Texte)
{
    Chercher(QStringLiteral("%1 Starting With %2"), Colonne, Parametre, Texte, true);
}

void TConditionsRecherche::Chercher(const QString& Condition, const QString& Colonne, const QString& Parametre, const QString& Texte, bool Majuscules)
{
    // Only the test trims: a text with a leading space is searched with that space.
    if (Texte.trimmed().isEmpty())
        return;
    // A text that no parameter can carry is longer than any column: it finds nothing.
    if (Texte.size() > LongueurMaximale) {
        // No value is recorded with this condition, so Lier does not look for a parameter the text
        // lacks.
        conditions_ << QStringLiteral("1 = 0");
        return;
    }
    const QString colonne = (Majuscules ? QStringLiteral("upper(%1)") : QStringLiteral("lower(%1)")).arg(Colonne);
    const QString parametre = QStringLiteral("Cast(:%1 As VarChar(%2))").arg(Parametre).arg(LongueurMaximale);
    // Contient on NOM with parameter P and text "Abc" gives "Position(Cast(:P As VarChar(8191)) In
    // lower(NOM)) > 0" and binds "abc".
    conditions_ << Condition.arg(colonne, parametre);
    valeurs_.emplace_back(Parametre, Majuscules ? Texte.toUpper() : Texte.toLower());
}

// The condition is joined to the others by And without parentheses, so one that contains Or must
// bring its own. Its parameter names must differ from those already used.
void TConditionsRecherche::Ajouter(const QString& Condition, const std::vector<std::pair<QString, QVariant>>& Valeurs)
{
    conditions_ << Condition;
    valeurs_.insert(valeurs_.end(), Valeurs.begin(), Valeurs.end());
}

QString TConditionsRecherche::Clause() const
{
    return conditions_.isEmpty() ? QString() : QStringLiteral(" Where ") + conditions_.join(QStringLiteral(" And "));
}

QString TConditionsRecherche::Suite() const
{
    QString suite;
    for (const QString& condition : conditions_)
        suite += QStringLiteral(" And ") + condition;
    return suite;
}

void TConditionsRecherche::Preparer(TQuery& Requete, const QString& Modele) const
{
    Requete.Close();
    Requete.SetSQL(Modele.arg(Clause()));
    Lier(Requete);
}

void TConditionsRecherche::Lier(TQuery& Requete) const
{
    for (const auto& [nom, valeur] : valeurs_)
        Requete.ParamByName(nom).SetValue(valeur);
}
