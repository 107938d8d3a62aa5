#pragma once
// The conditions of the customer searches: the state of a radio group and any part of the texts
// typed, whatever their case. Every typed text travels as a parameter, so an apostrophe, a "%" or
// a "_" is just a character.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

class TDataSet;
class TSQuery;

class TRechercheClients {
public:
    // 1 "Clients actifs" keeps ACTIF = 'T', 2 "Clients inactifs" ACTIF = 'F', anything else both.
    void Etat(int Choix, const QString& Colonne);
    // The column, lowered (or raised for a code), holds the typed text; a blank text adds nothing.
    void Contient(const QString& Colonne, const QString& Parametre, const QString& Texte, bool Majuscules = false);
    // Any other condition, with its parameters.
    void Ajouter(const QString& Condition, const std::vector<std::pair<QString, QVariant>>& Valeurs = {});

    // " Where " and the conditions joined by " And ", empty without a condition.
    QString Clause() const;
    // Gives the query the text of the template with the clause in "%1", then the parameters.
    void Preparer(TSQuery& Requete, const QString& Modele) const;

private:
    QStringList conditions_;
    std::vector<std::pair<QString, QVariant>> valeurs_;
};
