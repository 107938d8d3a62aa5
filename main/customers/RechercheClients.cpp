/*
 * Collects SQL conditions and their parameter values side by side, then writes both into a query.
 * Etat, Contient and Ajouter can be called in any order and as often as needed, but they only add,
 * so a new search starts from a new object. Preparer leaves the opening of the query to its
 * caller.
 */
#include "RechercheClients.h"

#include "QrSigma.h"

void TRechercheClients::Etat(int Choix, const QString& Colonne)
{
    if (Choix == 1)
        conditions_ << Colonne + QStringLiteral(" = 'T'");
    else if (Choix == 2)
        conditions_ << Colonne + QStringLiteral(" = 'F'");
}

void TRechercheClients::Contient(const QString& Colonne, const QString& Parametre, const QString& Texte, bool Majuscules)
{
    if (Texte.trimmed().isEmpty())
        return;
    // A position rather than LIKE: the typed text has no wildcard.
    conditions_ << QStringLiteral("Position(Cast(:%2 As VarChar(100)) In %3(%1)) > 0")
                       .arg(Colonne, Parametre, Majuscules ? QStringLiteral("upper") : QStringLiteral("lower"));
    valeurs_.emplace_back(Parametre, Majuscules ? Texte.toUpper() : Texte.toLower());
}

void TRechercheClients::Ajouter(const QString& Condition, const std::vector<std::pair<QString, QVariant>>& Valeurs)
{
    // The text is joined by And without brackets, so a condition containing Or must bring its own.
    conditions_ << Condition;
    valeurs_.insert(valeurs_.end(), Valeurs.begin(), Valeurs.end());
}

QString TRechercheClients::Clause() const
{
    return conditions_.isEmpty() ? QString() : QStringLiteral(" Where ") + conditions_.join(QStringLiteral(" And "));
}

void TRechercheClients::Preparer(TSQuery& Requete, const QString& Modele) const
{
    Requete.Close();
    Requete.SetSQL(Modele.arg(Clause()));
    // The values follow the text, since they are looked up by the parameter names it contains.
    for (const auto& [nom, valeur] : valeurs_)
        Requete.ParamByName(nom).SetValue(valeur);
}
