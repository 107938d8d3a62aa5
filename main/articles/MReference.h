#pragma once
// What the data modules of the small reference lists (units, families,
// sub-families, eco-participations) share: one editable query with cached
// updates written in its own transaction after each post or delete, its data
// source, and the two windows it speaks to.

#include "MBaseFactDev.h"
#include "QrSigma.h"

#include <QObject>
#include <QStringList>

#include <functional>

class TMdReference : public QObject {
    Q_OBJECT
public:
    // The query, named Nom, reads Sql; its rows are written to Table by the key
    // and the columns given.
    TMdReference(const QString& Nom, const QString& Sql, const QString& Table, const QStringList& Cles, const QStringList& Colonnes, QObject* owner);

    TSQuery Requete;
    TSUpdateSQL Maj;
    TSDataSource Source;

    // The entry window gives the focus to the control of that name; the list
    // refreshes its buttons after a move or a cancel. Empty while the window is
    // closed.
    std::function<void(const QString& Controle)> Focaliser;
    std::function<void()> MajListe;

    // Reopens the query on its first row.
    void Ouvrir();

protected:
    // A refused check: the message in the error box, the focus, the silent abort.
    [[noreturn]] void Refuser(const QString& Message, const QString& Controle = {});
    // A blank mandatory text field refuses the post with its own message.
    void Obligatoire(const char* Champ, const QString& Controle);
    void Focus(const QString& Controle);
    // True when the query run with these parameters finds a row.
    static bool Trouve(TSQuery& Requete, const std::vector<std::pair<const char*, QVariant>>& Parametres);

private:
    void Appliquer();
};
