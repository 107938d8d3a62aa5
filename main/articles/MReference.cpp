/*
 * Gives a small reference list its shared behaviour: an editable query whose posts and deletes are
 * written to the database at once, and helpers that refuse a bad entry. The windows are reached
 * through two callbacks, each tested before it is called.
 */
#include "MReference.h"

#include "DeclarationModule.h"
#include "Messages.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"

TMdReference::TMdReference(
    const QString& Nom, const QString& Sql, const QString& Table, const QStringList& Cles, const QStringList& Colonnes, QObject* owner)
    : QObject(owner)
{
    DeclarerModifiable(Requete, Maj, Nom, Sql, Table, Cles, Colonnes);
    Source.SetDataSet(&Requete);
    Requete.AfterPost = [this](TDataSet&) { Appliquer(); };
    Requete.AfterDelete = [this](TDataSet&) { Appliquer(); };
    // MajListe is looked up at each event, not now: the window sets it after construction and may
    // empty it when it closes.
    const auto liste = [this](TDataSet&) {
        if (MajListe)
            MajListe();
    };
    Requete.AfterScroll = liste;
    Requete.AfterCancel = liste;
}

void TMdReference::Ouvrir()
{
    Requete.Close();
    Requete.Open();
    Requete.First();
}

void TMdReference::Appliquer()
{
    ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&Requete});
}

void TMdReference::Focus(const QString& Controle)
{
    if (Focaliser && !Controle.isEmpty())
        Focaliser(Controle);
}

void TMdReference::Refuser(const QString& Message, const QString& Controle)
{
    MessageDlgErreur(Message);
    Focus(Controle);
    // Abort comes last because it leaves by an exception: the message and the focus must be done
    // by then.
    Abort();
}

void TMdReference::Obligatoire(const char* Champ, const QString& Controle)
{
    if (ErreurChampAlphaNonRenseigne(Requete.FieldByName(QString::fromLatin1(Champ)))) {
        Focus(Controle);
        Abort();
    }
}

bool TMdReference::Trouve(TSQuery& Requete, const std::vector<std::pair<const char*, QVariant>>& Parametres)
{
    // Closed first so that Open runs again with the new values. The query stays open afterwards,
    // on the row found if there is one.
    Requete.Close();
    for (const auto& [nom, valeur] : Parametres)
        Requete.ParamByName(QString::fromLatin1(nom)).SetValue(valeur);
    Requete.Open();
    return !Requete.IsEmpty();
}
