/*
 * Turns the raw lines of a message into a compose window and back. Each entry point parses the
 * lines, renders the body into the editor, then has the window show the headers and attachments.
 * The editing ones end in Composer, which on send or draft rebuilds the mail and replaces the
 * caller's lines. Nothing is sent here: the caller gets the result code and acts on it.
 */
#include "FEditionMail.h"

#include "FEnvoiMail_2.h"
#include "Horloge.h"
#include "MailTexteRiche.h"

#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>

namespace {

// The window shown; on send or draft the lines rebuilt from it. Its temporary files go in every
// case.
int Composer(TFrmEnvoiMail& Fenetre, TMessageMail& Mail, QStringList& Lignes, int ModeHtml)
{
    int resultat = TFrmEnvoiMail::Annule;
    try {
        resultat = Fenetre.exec();
        if (resultat == TFrmEnvoiMail::Envoi || resultat == TFrmEnvoiMail::Brouillon) {
            // The headers are read first, and the call also returns the paths of the attached
            // files, which the rebuilding of the body needs. Those files must still exist here, so
            // the clean-up comes after.
            const QStringList chemins = Fenetre.RecupererMail(Mail);
            Fenetre.rve->moveCursor(QTextCursor::Start);
            RichViewVersMail(*Fenetre.rve->document(), Mail, ModeHtml, chemins);
            Lignes = Mail.Lignes();
        }
    } catch (...) {
        Fenetre.SupprimerFichiersTemp();
        throw;
    }
    Fenetre.SupprimerFichiersTemp();
    // Any other code the dialog may return is folded into Annule, so callers have three values to
    // handle.
    return resultat == TFrmEnvoiMail::Envoi || resultat == TFrmEnvoiMail::Brouillon ? resultat : TFrmEnvoiMail::Annule;
}

} // namespace

void AfficherMessage(const QStringList& Lignes)
{
    TMessageMail mail;
    mail.LireLignes(Lignes);
    TFrmEnvoiMail fenetre;
    fenetre.BtnEnregistrer->hide();
    // The inline images the body does not show; AfficherMail lists them as attachments so that
    // they are not lost from view.
    const QStringList nonVues = MailVersRichView(mail, *fenetre.rve->document());
    fenetre.AfficherMail(mail, nonVues);
    fenetre.SetLectureSeule(true);
    fenetre.exec();
    fenetre.SupprimerFichiersTemp();
}

int EditerMessageFichier(QStringList& Lignes, const QString& Fichier, bool Citer, int ModeHtml, int LargeurCitation)
{
    TMessageMail mail;
    mail.LireLignes(Lignes);
    TFrmEnvoiMail fenetre;
    fenetre.setWindowTitle(QStringLiteral("Nouveau Message"));
    const QStringList nonVues = MailVersRichView(mail, *fenetre.rve->document());
    fenetre.AfficherMail(mail, nonVues);
    fenetre.AjouterFichier(Fichier);
    if (Citer)
        CiterTexte(QStringLiteral(">"), LargeurCitation, *fenetre.rve->document());
    // Quoting changes the document. With the flag cleared, closing an untouched message does not
    // ask whether to save it.
    fenetre.rve->document()->setModified(false);
    return Composer(fenetre, mail, Lignes, ModeHtml);
}

int EditerMessageAvecFichier(QStringList& Lignes, const QString& Fichier, int ModeHtml)
{
    return EditerMessageFichier(Lignes, Fichier, false, ModeHtml, 0);
}

int EditerMessageReponse(QStringList& Lignes, TModeReponse Mode, const QString& AdresseExpediteur, int ModeHtml, int LargeurCitation)
{
    TMessageMail mail;
    mail.LireLignes(Lignes);
    TFrmEnvoiMail fenetre;
    const QStringList nonVues = MailVersRichView(mail, *fenetre.rve->document());
    // Kept before DefinirExpediteur puts the user's own address in its place.
    const QString expediteur = mail.Expediteur();
    switch (Mode) {
    case TModeReponse::Edition:
        break;
    case TModeReponse::Reponse:
        mail.DefinirA(expediteur);
        mail.DefinirCc(QString());
        mail.DefinirCci(QString());
        mail.DefinirSujet(SujetReponse(mail.Sujet()));
        break;
    case TModeReponse::ReponseATous:
        // The sender joins the original recipients: two addresses in To become three. Cc is kept,
        // Cci is emptied.
        mail.DefinirA((mail.A() << expediteur).join(QStringLiteral(", ")));
        mail.DefinirCci(QString());
        mail.DefinirSujet(SujetReponse(mail.Sujet()));
        break;
    case TModeReponse::Transfert:
        mail.DefinirA(QString());
        mail.DefinirCc(QString());
        mail.DefinirCci(QString());
        mail.DefinirSujet(SujetTransfert(mail.Sujet()));
        break;
    }
    if (Mode != TModeReponse::Edition) {
        mail.DefinirExpediteur(AdresseExpediteur);
        // A new mail of its own, threaded to the one it answers or forwards.
        mail.DevenirSuite(Maintenant());
        fenetre.setWindowTitle(mail.Sujet());
    }
    // Comes after the header changes, since the window takes its fields from the mail at this
    // moment.
    fenetre.AfficherMail(mail, nonVues);
    if (Mode != TModeReponse::Edition) {
        CiterTexte(QStringLiteral(">"), LargeurCitation, *fenetre.rve->document());
        fenetre.rve->document()->setModified(false);
    }
    return Composer(fenetre, mail, Lignes, ModeHtml);
}

int EditerNouveauMessage(QStringList& Lignes, int ModeHtml)
{
    // Edition leaves headers and body as they are, so the empty address and the zero quote width
    // are not used.
    return EditerMessageReponse(Lignes, TModeReponse::Edition, QString(), ModeHtml, 0);
}

int TCompositionFenetres::EditerMessageAvecFichier(QStringList& Lignes, const QString& Fichier, int ModeHtml)
{
    // The leading "::" picks the free function; without it the method would call itself without
    // end.
    return ::EditerMessageAvecFichier(Lignes, Fichier, ModeHtml);
}

int TCompositionFenetres::EditerNouveauMessage(QStringList& Lignes, int ModeHtml)
{
    return ::EditerNouveauMessage(Lignes, ModeHtml);
}
