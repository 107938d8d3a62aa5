#pragma once
// The conditions of a list's search: the state of a radio group and the texts typed, found in their
// columns whatever their case. A typed text travels as a parameter cast wider than any column it is
// looked for in, so that a text of any length is bound, a text longer than its column simply finds
// nothing, and an apostrophe, a "%" or a "_" is a plain character.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

class TQuery;

class TConditionsRecherche {
public:
    // 1 keeps Colonne = 'T' (the active rows), 2 Colonne = 'F', anything else both.
    void Etat(int Choix, const QString& Colonne);
    // The column, lowered (or raised, for a code), holds the text; a blank text adds nothing.
    void Contient(const QString& Colonne, const QString& Parametre, const QString& Texte, bool Majuscules = false);
    // The column, raised, starts with the text; a blank text adds nothing.
    void CommencePar(const QString& Colonne, const QString& Parametre, const QString& Texte);
    // Any other condition, with its parameters.
    void Ajouter(const QString& Condition, const std::vector<std::pair<QString, QVariant>>& Valeurs = {});

    // " Where " and the conditions joined by " And ", empty without a condition.
    QString Clause() const;
    // The conditions each after " And ", for a text that has its own Where; empty without one.
    QString Suite() const;
    // Gives the closed query the text of the template with the clause in "%1", then the parameters.
    void Preparer(TQuery& Requete, const QString& Modele) const;
    // Binds the parameters of the conditions, for a text built around several clauses.
    void Lier(TQuery& Requete) const;

private:
    // Condition holds "%1" for the column, cased, and "%2" for the parameter, cast.
    void Chercher(const QString& Condition, const QString& Colonne, const QString& Parametre, const QString& Texte, bool Majuscules);

    QStringList conditions_;
    std::vector<std::pair<QString, QVariant>> valeurs_;
};
