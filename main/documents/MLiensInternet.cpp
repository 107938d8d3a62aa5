/*
 * Sets up the editable list of LIEN_WEB rows: the constructor declares the query, the values of a
 * new row and the check that runs before each post. QrLiens is the base class's Requete under
 * another name, so whatever the base does with Requete happens to these rows.
 */
#include "MLiensInternet.h"

#include "DeclarationModule.h"

TMdLiensInternet::TMdLiensInternet(QObject* owner)
    : TDonneesReference(QStringLiteral("QrLiens"), QStringLiteral("SELECT * FROM LIEN_WEB ORDER BY CODE_LIEN DESC"), QStringLiteral("LIEN_WEB"),
        {QStringLiteral("CODE_LIEN")},
        {QStringLiteral("CODE_LIEN"), QStringLiteral("LIBELLE"), QStringLiteral("LIEN"), QStringLiteral("MENU"), QStringLiteral("TAG")}, owner)
{
    setObjectName(QStringLiteral("MdLiensInternet"));
    DeclarerChamps(QrLiens,
        {{"CODE_LIEN", ftString, 15}, {"LIBELLE", ftString, 40}, {"LIEN", ftString, 255}, {"MENU", ftString, 1, "", true}, {"TAG", ftInteger}});
    DeclarerProcedure(SpTagWeb, QStringLiteral("SpTagWeb"), QStringLiteral("ID_TAG_INTERNET"));
    QrLiens.OnNewRecord = [this](TDataSet& D) {
        for (const char* texte : {"CODE_LIEN", "LIBELLE", "LIEN"})
            D.FieldByName(QString::fromLatin1(texte)).SetAsString(QString());
        D.FieldByName(QStringLiteral("MENU")).SetAsString(QStringLiteral("T"));
        // The procedure runs as soon as a row is begun, before any post, and its output X becomes
        // the tag.
        D.FieldByName(QStringLiteral("TAG")).SetAsInteger(ExecuterProcedure(SpTagWeb, {}).ParamByName(QStringLiteral("X")).AsInteger());
    };
    QrLiens.BeforePost = [this](TDataSet& D) { Controler(D); };
    DeclarerLecture(QrTestLiens, QStringLiteral("QrTestLiens"), QStringLiteral("SELECT CODE_LIEN FROM LIEN_WEB WHERE CODE_LIEN = :CODE_LIEN"));
    MdLiensInternet = this;
}

TMdLiensInternet::~TMdLiensInternet()
{
    if (MdLiensInternet == this)
        MdLiensInternet = nullptr;
}

void TMdLiensInternet::Controler(TDataSet& D)
{
    // The search is limited to inserts because an edited row would find its own code in the table.
    // It comes before the blank checks, so an empty code is searched too.
    if (D.State() == dsInsert && Trouve(QrTestLiens, {{"CODE_LIEN", D.FieldByName(QStringLiteral("CODE_LIEN")).AsString()}}))
        Refuser(QStringLiteral("Le code saisi existe déjà, veuillez vérifier votre saisie"), QStringLiteral("EdCode"));
    Obligatoire("CODE_LIEN", QStringLiteral("EdCode"));
    Obligatoire("LIBELLE", QStringLiteral("EdLibelle"));
    Obligatoire("LIEN", QStringLiteral("EdLien"));
}
