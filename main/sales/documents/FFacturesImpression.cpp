// The print, the mail and the reminder of the document of the current row. They print from what
// is stored, without the fees in the VAT breakdown; the layout is chosen by the road, and a road
// whose layout family is not built keeps its button off.

#include "FFactures.h"

#include "CatalogueVente.h"
#include "EditionVente.h"
#include "RegistreFenetres.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "MFactures.h"
#include "Messages.h"
#include "MiseEnPageVente.h"
#include "ModeleDocument.h"
#include "NiveauxRelance.h"
#include "OutilsDonnees.h"
#include "PassesEdition.h"
#include "TotauxDocument.h"
#include "UClasses.h"
#include "UClassesPDF.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <QScopeGuard>

using namespace donnees;

namespace {

// Reads the row the list is on at the moment of the call, so the value follows the list if its
// current row changes between two calls.
QString Courant(const TFrmFactures& Liste, const char* Nom)
{
    return Champ(Liste.Module->TblFactures, Nom).AsString();
}

// The reminder's PDF: the like-paper layout follows the paper's setting after a grouped print; the
// PDF layout of the entry order is in colour when nothing was printed.
bool NoirEtBlancRelancePDF(bool Regroupe, bool Imprime)
{
    // With WPDFMentions on, a grouped reminder that was printed takes the paper's setting, and one
    // that is mailed alone takes the PDF's. With it off, an ungrouped reminder that was not
    // printed gives false, that is colour, and the other cases take the PDF's setting.
    if (ParamImp->WPDFMentions())
        return Regroupe && Imprime ? ParamImp->WImpNoirEtBlanc() : ParamImp->WPDFNoirEtBlanc();
    return Regroupe || Imprime ? ParamImp->WPDFNoirEtBlanc() : false;
}

// The addresses of the customer's contacts: the one there is, or those the user ticks among
// several, those that take the invoices by mail ticked first.
QString DestinatairesListe(TMdFactures& Module, const QString& CliCode)
{
    TSQuery& contacts = Module.QrClientMail;
    Rouvrir(contacts, {{"CLI_CODE", CliCode}});
    // The guard closes the query on each way out, including the early returns for no address, a
    // single address and a cancelled choice.
    const auto fin = qScopeGuard([&contacts] { contacts.Close(); });
    // QrClientMail already leaves out contacts with an empty address, so no row means no usable
    // address. The empty result is not a failure: the mail is still opened, and the user types the
    // recipient there.
    if (contacts.IsEmpty()) {
        MessageDlgInfo(QStringLiteral(
            "Le client n'a pas d'adresse mail référencée dans sa fiche client, vous devrez la saisir dans votre client de messagerie."));
        return QString();
    }
    if (contacts.RecordCount() == 1)
        return Champ(contacts, "CLI_MAIL").AsString();
    TClientDataSet& choix = Module.CdsClientMail;
    // CdsClientMail belongs to the module and outlives this call. It is emptied when it already
    // exists, or the contacts of the customer mailed before would be offered with those of this
    // one.
    if (choix.Active())
        choix.EmptyDataSet();
    else
        choix.CreateDataSet();
    for (contacts.First(); !contacts.Eof(); contacts.Next()) {
        choix.Append();
        Champ(choix, "CLI_MAIL").SetAsString(Champ(contacts, "CLI_MAIL").AsString());
        Champ(choix, "CLI_INTERLOCUTEUR").SetAsString(Champ(contacts, "CLI_INTERLOCUTEUR").AsString());
        // Anything other than oui in ENVOI_FACT becomes non, so the choice window gets one of two
        // values for each contact.
        Champ(choix, "CLI_SELECTION").SetAsString(Champ(contacts, "ENVOI_FACT").AsString() == oui ? oui : non);
        choix.Post();
    }
    choix.First();
    QString adresses;
    if (!Fenetres::ChoisirAdressesMail(adresses)) {
        MessageDlgInfo(QStringLiteral("aucune adresse sélectionné pour ce client, vous devrez la saisir dans votre client de messagerie"));
        return QString();
    }
    return adresses;
}

// A credit note has its own family; the other kinds group as on the entry screen.
bool RegroupeMail(const QString& Type)
{
    return Type != QLatin1String("AV") && ModeleRegroupe(TVarianteRegroupe::Saisie);
}

} // namespace

// The layout follows the kind, the VAT status at the document's date, the grouping setting and the
// output. The result may be empty, and it tests as false: BtnImprimerClick returns on it before
// preparing anything.
TMiseEnPage TFrmFactures::MiseEnPageImpression() const
{
    return ChoixMiseEnPage(
        Courant(*this, "DF_TYPE"), Module->AssujettiALaDate(), ModeleRegroupe(TVarianteRegroupe::ImpressionListe), TSortieEdition::Papier);
}

TMiseEnPage TFrmFactures::MiseEnPageMail() const
{
    const QString type = Courant(*this, "DF_TYPE");
    // Contracts are neither printed nor mailed: no list shows them.
    if (type == QLatin1String("CO"))
        return {};
    return ChoixMiseEnPage(type, Module->AssujettiALaDate(), RegroupeMail(type), TSortieEdition::PDF);
}

// The kind is fixed to FA instead of being read from the row, because a reminder is printed with
// an invoice layout.
TMiseEnPage TFrmFactures::MiseEnPageRelance() const
{
    return ChoixMiseEnPage(QStringLiteral("FA"), Module->AssujettiALaDate(), ModeleRegroupe(TVarianteRegroupe::Relance), TSortieEdition::Papier);
}

// Loads what a layout prints, for the three roads of this file, which call it before they create
// the edition. The order matters: the lines are reopened on the row's year, number and kind,
// RemplirLignesEdition copies them into the print set, and the layout sorts last because it needs
// the filled set.
void TFrmFactures::PreparerEdition(const TMiseEnPage& MiseEnPage)
{
    const TSQuery& entete = Module->TblFactures;
    Rouvrir(Module->TblLigDF,
        {{"ID_EXERCICE", Champ(entete, "ID_EXERCICE").Value()}, {"DF_NUM", Champ(entete, "DF_NUM").Value()},
            {"DF_TYPE", Champ(entete, "DF_TYPE").Value()}});
    OuvrirOptions();
    // ImpDuplicata is global, so it is cleared at each preparation; a value left by another print
    // would otherwise reach this one.
    ImpDuplicata = false;
    Module->RemplirLignesEdition();
    MiseEnPage.TrierLignes();
}

void TFrmFactures::BtnImprimerClick()
{
    Journal(QStringLiteral("Clic Bouton Imprimer : ") + Courant(*this, "DF_NUM"));
    const TMiseEnPage papier = MiseEnPageImpression();
    if (!papier)
        return;
    PreparerEdition(papier);
    const std::unique_ptr<TEditionVente> edition = papier.Creer(*Module, ParamImp->WImpNoirEtBlanc(), DemanderChoixVentes(*Module));
    ImprimerEdition(*edition);
}

// Mails the current document as a PDF. A cancelled document is refused before any work, then the
// layout is chosen and prepared, the file exported, and the addresses asked for last, so the user
// picks no recipient when there is no file to attach.
void TFrmFactures::BtnEnvoiMailClick()
{
    const QString numero = Courant(*this, "DF_NUM"), type = Courant(*this, "DF_TYPE");
    Journal(QStringLiteral("Bouton Envoi Mail ") + numero + type);
    if (Courant(*this, "DF_ANNULEE") == oui) {
        MessageDlgInfo(QStringLiteral("Les factures, devis, avoirs, etc. annulés ne peuvent pas être envoyés par mail"));
        return;
    }
    const TMiseEnPage pdf = MiseEnPageMail();
    if (!pdf)
        return;
    PreparerEdition(pdf);
    // The grouped layout made for the PDF alone is in colour.
    const bool noirEtBlanc = RegroupeMail(type) && !ParamImp->WPDFMentions() ? false : ParamImp->WPDFNoirEtBlanc();
    // The choice is asked before the block below, which keeps the dialog outside the lifetime of
    // TSablier; that covers the building and the export.
    const TChoixEdition choix = DemanderChoixVentes(*Module);
    QString fichier;
    {
        const TSablier sablier;
        const std::unique_ptr<TEditionVente> edition = pdf.Creer(*Module, noirEtBlanc, choix);
        ExportPDFDocument(type, numero, RapportEdition(*edition), fichier);
    }
    // No file picked from the PDF printer: there is nothing to attach.
    if (fichier.isEmpty())
        return;
    const QString destinataires = DestinatairesListe(*Module, Courant(*this, "CLI_CODE"));
    EnvoyerDocumentParMail(destinataires, ObjetMailDocument(type, TRouteMail::Liste, numero, Courant(*this, "DF_REF")), fichier);
}

// Prints a reminder, mails it, or does both, then offers to record it. The level is chosen first
// because the stamps must be set before the edition is created, and both outputs share the same
// prepared lines and the same choice of options.
void TFrmFactures::BtnImpRelanceClick()
{
    Journal(QStringLiteral("Relance Facture : ") + Courant(*this, "DF_NUM"));
    // The stamps are read by the layouts of this road only.
    const auto sansTampon = qScopeGuard([] { ImpRelance1 = ImpRelance2 = ImpRelance3 = false; });
    bool imprime = false, envoye = false;
    int index = 0;
    const TMiseEnPage papier = MiseEnPageRelance();
    if (papier && Fenetres::ChoixRelance(index)) {
        // The dialog counts from 0 and the levels from 1: index 1 gives level 2, which sets
        // ImpRelance2 and leaves the two others false.
        const int niveau = index + 1;
        ImpRelance1 = niveau == 1;
        ImpRelance2 = niveau == 2;
        ImpRelance3 = niveau == 3;
        PreparerEdition(papier);
        const bool regroupe = ModeleRegroupe(TVarianteRegroupe::Relance);
        const TChoixEdition choix = DemanderChoixVentes(*Module);
        const std::unique_ptr<TEditionVente> edition
            = papier.Creer(*Module, regroupe ? ParamImp->WImpNoirEtBlanc() : ParamImp->WPDFNoirEtBlanc(), choix);
        if (MessageDlgInfoAsk(QStringLiteral("Voulez-vous imprimer la facture de relance ?"))) {
            imprime = true;
            ImprimerEdition(*edition);
        }
        if (MessageDlgInfoAsk(QStringLiteral("Voulez-vous envoyer la facture de relance par courriel ?"))) {
            // The PDF needs an edition of its own, with the PDF layout. It is created after the
            // print question because its colour depends on whether the paper was printed.
            const std::unique_ptr<TEditionVente> pdf
                = ChoixMiseEnPage(QStringLiteral("FA"), Module->AssujettiALaDate(), regroupe, TSortieEdition::PDF)
                      .Creer(*Module, NoirEtBlancRelancePDF(regroupe, imprime), choix);
            envoye = EnvoyerRelanceParMail(*pdf, niveau);
        }
        // The history is offered once something went out. A reminder both printed and mailed is
        // recorded with oui, since the mail alone decides that value.
        if ((imprime || envoye) && MessageDlgInfoAsk(QStringLiteral("Voulez-vous conserver l'historique des relances ?")))
            ValiderRelance(envoye ? oui : non, niveau);
    }
    if (!imprime && !envoye)
        MessageDlgErreur(QStringLiteral("Vous n'avez ni imprimé, ni envoyé par mail votre relance, celle-ci n'est pas conservée"));
}

// Exports the reminder and mails it to the customer's addresses. Without a file nothing is sent
// and the result is false, so the caller does not count the reminder as mailed.
bool TFrmFactures::EnvoyerRelanceParMail(TEditionVente& Edition, int Niveau)
{
    Journal(QStringLiteral("Apres impression"));
    const QString numero = Courant(*this, "DF_NUM");
    const QString destinataires = AdressesMailClient(*Module, Courant(*this, "CLI_CODE"));
    QString fichier;
    {
        const TSablier sablier;
        ExportPDFDocument(Type, numero, RapportEdition(Edition), fichier);
    }
    if (fichier.isEmpty())
        return false;
    // Niveau must be between 1 and the number of reminder levels: the table counts from 0, so
    // level 3 reads entry 2 for the end of the subject.
    const QString objet = ObjetMailDocument(QStringLiteral("FA"), TRouteMail::Saisie, numero, Courant(*this, "DF_REF")) + QStringLiteral(" - ")
        + QString::fromUtf8(NiveauxRelance[Niveau - 1].FinObjetMail);
    if (destinataires.isEmpty())
        MessageDlgErreur(
            QStringLiteral("Aucun contact avec une adresse mail renseignée existe pour ce client, envoi de la facture par mail impossible !"));
    else
        EnvoyerDocumentParMail(destinataires, objet, fichier);
    return true;
}

// Records the reminder and its note in a single procedure call. Mail is oui if it went by mail and
// non if it was printed only; Niveau is the level counted from 1.
void TFrmFactures::ValiderRelance(const QString& Mail, int Niveau)
{
    const QString numero = Courant(*this, "DF_NUM");
    ExecuterProcedure(Module->SpValideRelance,
        {{"NUM_FACT", numero}, {"MAIL", Mail}, {"NUM_RELANCE", Niveau}, {"ID_NOTE", StrFillEntier(MdBaseFactDev->NumTache(), 7)},
            {"OBJET", QStringLiteral("relance facture")},
            {"LIB_NOTE", QStringLiteral("relance facture N°") + numero + QStringLiteral(" Client : ") + Courant(*this, "CLI_RAISOC")}});
}
