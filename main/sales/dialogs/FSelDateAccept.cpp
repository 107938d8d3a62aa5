/*
 * Asks for the date on which a document was accepted, sent or received, and refuses one that does
 * not suit the document. Textes picks the wording by kind, and the dialog keeps the document's own
 * date for the check. DateAcceptee submits the date entered to RefusDateAcceptation and shows the
 * reason when there is one. SelectDateAcceptation creates the dialog and leaves the rest to
 * DateConfirmee, whose result it returns.
 */
#include "FSelDateAccept.h"

#include "ChronologieFactures.h"
#include "DialoguesDocument.h"
#include "Messages.h"

namespace {

TTextesDate Textes(const QString& TypeDF)
{
    // A kind outside the four listed gets the last argument: the wording of a quote, with no
    // message for a missing date.
    return TextesDuType(TypeDF,
        {
            {"DV",
                {QStringLiteral("Sélection de la date <B>d'acceptation du devis</B><P align=\"center\"></P>"),
                    QStringLiteral("Date d'acceptation du devis"),
                    QStringLiteral("La date d'acceptation du devis est obligatoire, veuillez vérifier votre saisie")}},
            {"BC",
                {QStringLiteral("Sélection de la date <B>d'acceptation du bon de commande</B><P align=\"center\"></P>"),
                    QStringLiteral("Date d'acceptation du BdC"),
                    QStringLiteral("La date d'acceptation du bon de commande est obligatoire, veuillez vérifier votre saisie")}},
            {"CF",
                {QStringLiteral("Sélection de la date <B>d'envoi du bon de commande fournisseur</B><P align=\"center\"></P>"),
                    QStringLiteral("Date d'envoi du BdC au fournisseur"),
                    QStringLiteral("La date d'envoi du bon de commande fournisseur est obligatoire, veuillez vérifier votre saisie")}},
            {"RT",
                {QStringLiteral("Sélection de la date <B>de réception des articles du bon de commande fournisseur</B><P align=\"center\"></P>"),
                    QStringLiteral("Date de réception des articles du BdC fournisseur"),
                    QStringLiteral("La date de réception des articles de la commande fournisseur est obligatoire, veuillez vérifier votre saisie")}},
        },
        {QStringLiteral("Sélection de la date <B>d'acceptation du devis</B><P align=\"center\"></P>"),
            QStringLiteral("Date d'acceptation du devis *"), {}});
}

} // namespace

// Annulable, unlike the FermetureValidee of the new-date dialogs, lets the user leave without a
// date; the caller then learns it from the bool of SelectDateAcceptation.
TFrmSelDateAccept::TFrmSelDateAccept(const QString& TypeDF, const QDate& DateDocument, QWidget* parent)
    : TFrmDateDocument(QStringLiteral("FrmSelDateAccept"), TypeDF, Textes(TypeDF), TFinDateDocument::Annulable, parent)
    , dateDocument_(DateDocument)
{
}

bool TFrmSelDateAccept::DateAcceptee(const QDate& Date)
{
    // The rule itself lives in RefusDateAcceptation, which answers with the reason for the
    // refusal; an empty text means the date is accepted.
    const QString refus = RefusDateAcceptation(TypeDF, dateDocument_, Date);
    if (refus.isEmpty())
        return true;
    // The reason is shown here, so the false returned below needs no further message.
    MessageDlgErreur(refus);
    return false;
}

bool SelectDateAcceptation(const QString& Type, const QDate& DateDocument, QDate& Date)
{
    TFrmSelDateAccept fiche(Type, DateDocument);
    return DateConfirmee(fiche, Date);
}
