/*
 * Checks customer contacts and notes before they are stored, and holds small database helpers for
 * the same screens. The checks share one way out: RefuserSaisie shows the message, brings the view
 * to the faulty control and aborts, so the first failure ends the whole check and later rules may
 * rely on earlier ones. The view is optional; without it the refusal still happens, only no
 * control is shown.
 */
#include "ClientOutils.h"

#include "VueSaisieClient.h"
#include "ConditionsRecherche.h"
#include "Messages.h"
#include "QrSigma.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"
#include "VclDeriv.h"

const QString ModeleSQLCodePostaux = QStringLiteral("Select CODE_POSTAL, VILLE, CODE_INSEE From CODE_POSTAUX%1%2");

// Returns the number of records found and leaves the query open for the caller to read.
int ChercherCodesPostaux(TSQuery& Requete, const QString& Colonne, const QString& Texte)
{
    TConditionsRecherche recherche;
    recherche.CommencePar(Colonne, QStringLiteral("DEBUT"), Texte.trimmed());
    // Both places of the model are filled in one call: the first with a literal "%1", which
    // survives for Preparer to use, the second with nothing.
    recherche.Preparer(Requete, ModeleSQLCodePostaux.arg(QStringLiteral("%1"), QString()));
    Requete.Open();
    return Requete.RecordCount();
}

// An empty message skips the dialog but still refuses the entry, whereas RefuserSi takes an empty
// message to mean that there is no error.
void RefuserSaisie(const QString& Message, TVueSaisieClient* Vue, const QString& Page, const QString& Controle)
{
    if (!Message.isEmpty())
        MessageDlgErreur(Message);
    if (Vue)
        Vue->MontrerControle(Page, Controle);
    // Callers count on not coming back from here: they have no return after a refusal.
    Abort();
}

void RefuserSi(const QString& Message, TVueSaisieClient* Vue, const QString& Page, const QString& Controle)
{
    if (!Message.isEmpty())
        RefuserSaisie(Message, Vue, Page, Controle);
}

void ControlerContactClient(TDataSet& Contact, TVueSaisieClient* Vue, TChiffresFixe Chiffres, const QString& LibelleNom)
{
    const auto champ = [&Contact](const char* nom) -> TField& { return Contact.FieldByName(QString::fromLatin1(nom)); };
    // Both forms of "not chosen" are refused: -1 and a null field.
    if (champ("CLI_CIVILITE").AsInteger() == -1 || champ("CLI_CIVILITE").IsNull())
        RefuserSaisie(QStringLiteral("Le champ <B>CIVILITE</B> est obligatoire"), Vue, {}, QStringLiteral("RgCivilite"));
    // The label is set before the check that receives the field, since the name of this field
    // varies with the calling screen.
    champ("CLI_INTERLOCUTEUR").SetDisplayLabel(LibelleNom);
    if (ErreurChampAlphaNonRenseigne(champ("CLI_INTERLOCUTEUR"))) {
        if (Vue)
            Vue->AnnulerResultat();
        // No text is passed, so this refusal opens no dialog of its own.
        RefuserSaisie({}, Vue, {}, QStringLiteral("EdInterlocuteur"));
    }
    const QString mail = champ("CLI_MAIL").AsString();
    // An empty address is accepted here; it is refused at the end, only when documents are to be
    // sent by mail.
    if (!mail.isEmpty() && !EmailValide(mail))
        RefuserSaisie(QStringLiteral("Il existe une erreur dans la saisie de l'adresse e-mail, veuillez vérifier votre saisie"), Vue, {},
            QStringLiteral("EdCliMail"));
    const QString prefTel = champ("CLI_PREF_TEL").AsString();
    const QString prefPort = champ("CLI_PREF_PORT").AsString();
    // Each prefix is checked before the number that is judged with it, so a bad prefix is reported
    // on its own control.
    RefuserSi(ErreurPrefixeTelephone(prefTel), Vue, {}, QStringLiteral("EdTelPref"));
    RefuserSi(ErreurPrefixeTelephone(prefPort), Vue, {}, QStringLiteral("EdPrefPort"));
    // Chiffres applies to the landline alone; the mobile number is checked without it.
    RefuserSi(ErreurNumeroTelephone(prefTel, champ("CLI_TEL").AsString(), TGenreTelephone::Fixe, Chiffres), Vue, {}, QStringLiteral("EdCliTel"));
    RefuserSi(ErreurNumeroTelephone(prefPort, champ("CLI_PORT").AsString(), TGenreTelephone::Portable), Vue, {}, QStringLiteral("EdCliPort"));
    if (champ("ENVOI_FACT").AsString() == QStringLiteral("T") && mail.isEmpty())
        RefuserSaisie(
            QStringLiteral("Si vous cochez la case \"destinataire devis/factures par mail\", vous devez saisir une adresse e-mail pour ce contact"),
            Vue, {}, QStringLiteral("EdCliMail"));
}

// A due date matters only when the reminder is ticked; it must then be present and valid.
void ControlerNoteClient(TDataSet& Note, TVueSaisieClient* Vue)
{
    const TField& echeance = Note.FieldByName(QStringLiteral("CLI_NOTE_DATE_ECHEANCE"));
    if (Note.FieldByName(QStringLiteral("CLI_NOTE_RAPPEL")).AsString() == QStringLiteral("T")
        && (echeance.IsNull() || !echeance.AsDateTime().isValid()))
        RefuserSaisie(QStringLiteral("La date d'échéance du rappel est obligatoire si vous cochez la case \"Rappel\""), Vue, {},
            QStringLiteral("EdDateEcheance"));
}

void ControlerContactListe(TDataSet& Contact, TVueSaisieClient* Vue)
{
    // No control to go back to: the customer is chosen with a button.
    if (Contact.FieldByName(QStringLiteral("CLI_CODE")).AsString().trimmed().isEmpty())
        RefuserSaisie(QStringLiteral("La sélection d'un <B>client</B> est obligatoire"), nullptr, {}, {});
    ControlerContactClient(Contact, Vue, TChiffresFixe::ApresPrefixe, QStringLiteral("Interlocuteur"));
}

// Turns a false result into an abort, so that the caller's following steps do not run after a
// failed update.
void ValiderOuEchouer(TSDataBase& Base, const std::vector<TDataSet*>& DataSets)
{
    if (!ValiderMisesAJour(Base, DataSets))
        Abort();
}

void PreparerProcedure(TSStoredProc& Procedure)
{
    // The database is named before the procedure is prepared; with no main database the procedure
    // keeps the name it had. Unpreparing first forces a new preparation even if an earlier one is
    // still in force.
    if (TSDataBase* base = BasePrincipale())
        Procedure.DatabaseName = base->DatabaseName;
    Procedure.UnPrepare();
    Procedure.Prepare();
}
