/*
 * Keeps one editable reference query and writes its cached changes as soon as a post or delete
 * succeeds. The constructor ties the query's events to that write and to the buttons of the open
 * list. The protected helpers are the checks a derived module runs before a post or delete; a
 * failed one ends the operation by Abort.
 */
#include "DonneesReference.h"

#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"

TDonneesReference::TDonneesReference(
    const QString& Nom, const QString& Sql, const QString& Table, const QStringList& Cles, const QStringList& Colonnes, QObject* owner)
    : QObject(owner)
{
    DeclarerModifiable(Requete, Maj, Nom, Sql, Table, Cles, Colonnes);
    Source.SetDataSet(&Requete);
    Requete.AfterPost = [this](TDataSet&) { Appliquer(); };
    Requete.AfterDelete = [this](TDataSet&) { Appliquer(); };
    // The list may be closed while the query still moves, hence the test at each event.
    const auto liste = [this](TDataSet&) {
        if (VueListe)
            VueListe->MajBoutons();
    };
    Requete.AfterScroll = liste;
    Requete.AfterCancel = liste;
}

void TDonneesReference::Ouvrir()
{
    Requete.Close();
    Requete.Open();
    Requete.First();
}

void TDonneesReference::Appliquer()
{
    if (!ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&Requete}))
        Abort();
}

void TDonneesReference::Focus(const QString& Controle)
{
    if (Vue && !Controle.isEmpty())
        Vue->Montrer(Controle);
}

void TDonneesReference::Refuser(const QString& Message, const QString& Controle)
{
    if (!Message.isEmpty())
        MessageDlgErreur(Message);
    Focus(Controle);
    Abort();
}

void TDonneesReference::Obligatoire(const char* Champ, const QString& Controle)
{
    // The check has already shown its message when it returns true, so only the focus and the
    // abort remain.
    if (ErreurChampAlphaNonRenseigne(Requete.FieldByName(QString::fromLatin1(Champ)))) {
        Focus(Controle);
        Abort();
    }
}

void TDonneesReference::ControlerSuppression(TSStoredProc& Procedure, const char* Code, const QString& EnUsage)
{
    // FindField gives null for a table without this column, and the check is then skipped.
    const TField* systeme = Requete.FindField(QStringLiteral("SUPP_POSS"));
    if (systeme && systeme->AsString() == QStringLiteral("F"))
        Refuser(QStringLiteral("Suppression de ce code interdite"));
    // Reached only when the row is not a system one, since Refuser does not return.
    ExecuterProcedure(Procedure, {{Code, Requete.FieldByName(QString::fromLatin1(Code)).AsString()}});
    if (Procedure.ParamByName(QStringLiteral("SUPP_POSSIBLE")).AsString() == QStringLiteral("F"))
        Refuser(EnUsage);
}

void TDonneesReference::Numeroter(const char* Champ, const std::function<int()>& Tirer)
{
    // A refused save leaves the blank number at 0, as a post writes every blank number.
    TField& champ = Requete.FieldByName(QString::fromLatin1(Champ));
    // A null number also reads as 0; a record already numbered 12 keeps 12 and Tirer is not
    // called.
    if (champ.AsInteger() == 0)
        champ.SetAsInteger(Tirer());
}

bool TDonneesReference::Trouve(TSQuery& Requete, const std::vector<std::pair<const char*, QVariant>>& Parametres)
{
    // Closed first so that Open runs again with the new parameters; it stays open afterwards, so
    // the caller can read the row found.
    Requete.Close();
    for (const auto& [nom, valeur] : Parametres)
        Requete.ParamByName(QString::fromLatin1(nom)).SetValue(valeur);
    Requete.Open();
    return !Requete.IsEmpty();
}
