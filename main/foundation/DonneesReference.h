#pragma once
// The data module of a code/label table (units, families, legal categories, postcodes ...): one
// editable query with cached updates written in their own transaction after each post or delete,
// its data source, and the views of the list and of the entry dialog open on it.

#include "QrSigma.h"
#include "VclDeriv.h"
#include "VueReference.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class TDonneesReference : public QObject {
    Q_OBJECT
public:
    // The query, named Nom, reads Sql; its rows are written to Table by the key and the columns
    // given.
    TDonneesReference(
        const QString& Nom, const QString& Sql, const QString& Table, const QStringList& Cles, const QStringList& Colonnes, QObject* owner);

    TSQuery Requete;
    TSUpdateSQL Maj;
    TSDataSource Source;

    // The open entry dialog and the open list, null while closed.
    TVueSaisieReference* Vue = nullptr;
    TVueListeReference* VueListe = nullptr;

    // Reopens the query on its first row.
    void Ouvrir();

protected:
    // A refused check: the message in the error box, the focus, the silent abort.
    [[noreturn]] void Refuser(const QString& Message, const QString& Controle = {});
    // A blank mandatory text field refuses the post with its own message.
    void Obligatoire(const char* Champ, const QString& Controle);
    void Focus(const QString& Controle);
    // Before a delete: a system row (SUPP_POSS "F", in a table that has it) is refused, then a row in use, which the
    // procedure answers SUPP_POSSIBLE "F" for, given the row's Code (its parameter has that name).
    void ControlerSuppression(TSStoredProc& Procedure, const char* Code, const QString& EnUsage);
    // A new record takes its number as it is saved, once its checks passed, from Tirer: an entry
    // given up draws none, and the card shows none before its save.
    void Numeroter(const char* Champ, const std::function<int()>& Tirer);
    // True when the query run with these parameters finds a row.
    static bool Trouve(TSQuery& Requete, const std::vector<std::pair<const char*, QVariant>>& Parametres);

private:
    // A write refused by its handler ends the post or delete silently, its changes pending.
    void Appliquer();
};
