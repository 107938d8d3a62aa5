/*
 * Sends one mail from another screen through the built-in client: a TMessagerie made for the call
 * loads its files, runs one compose entry of the module and saves the messages when it is
 * destroyed.
 */
#include "UMessagerie.h"

#include "Abort.h"
#include "ClientMail.h"
#include "Messages.h"
#include "UStdCom1Fiche.h"

TMessagerie::TMessagerie()
{
    Attente.OnArreter = [this] { Module.ArreterEnvoi(); };
    Module.Attente = &Attente;
    Module.Composition = &Composition;
    Module.ChargerFichiers();
}

TMessagerie::~TMessagerie()
{
    // An exception must not leave a destructor, so a save error ends in a message box.
    try {
        Module.EnregistrerMessages();
    } catch (const std::exception& erreur) {
        MessageDlgErreur(QString::fromUtf8(erreur.what()));
    }
}

bool EnvoyerMailIntegre(const QString& Sujet, const QString& Corps, const QString& Destinataires, const QString& PieceJointe, int Classe)
{
    const bool cache = Classe == ClasseDestinataireCopieCachee;
    const QString a = cache ? QString() : Destinataires, cci = cache ? Destinataires : QString();
    TMessagerie messagerie;
    return ExecuterCommande([&] {
        // With an attachment, Corps is not used. Escaping comes before the line breaks are put in,
        // or they would be escaped too.
        if (!PieceJointe.isEmpty())
            messagerie.Module.NouveauMessageDocument(a, Sujet, PieceJointe, cci);
        else if (Corps.isEmpty())
            messagerie.Module.NouveauMessageTexte(a, Sujet, std::nullopt, cci);
        else
            messagerie.Module.NouveauMessageTexte(
                a, Sujet, QStringList{Corps.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))}, cci);
    });
}
