// The print of the document shown: always from what is stored, so that what is printed, mailed
// or previewed has passed the checks of the save.

#include "FAjoutModFactures_Light.h"

#include "CatalogueVente.h"
#include "EditionVente.h"
#include "FEdition.h"
#include "FImpAper.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "MFactures.h"
#include "Messages.h"
#include "MiseEnPageVente.h"
#include "ModeleDocument.h"
#include "OutilsDonnees.h"
#include "PassesEdition.h"
#include "TotauxDocument.h"
#include "UClasses.h"
#include "UClassesPDF.h"
#include "UClassesParam.h"

#include <QPushButton>
#include <QScopeGuard>

using namespace donnees;

namespace {

// The four types that can be printed; another type, such as CO, leaves the print and preview
// buttons off and ends ImprimerDocument() without output.
bool TypeImprime(const QString& Type)
{
    return Type == QLatin1String("FA") || Type == QLatin1String("DV") || Type == QLatin1String("BC") || Type == QLatin1String("AV");
}

// The unit prices print with the decimals they are entered with.
void FormatsPrix()
{
    const bool troisDecimales = ParamGeneraux->WParamGeneAppli3Dec();
    const QString affichage = troisDecimales ? QStringLiteral("### ##0.000;-### ##0.00;0.000") : FormatMontant;
    const QString saisie = troisDecimales ? QStringLiteral("0.000") : QStringLiteral("0.00");
    for (const char* nom : {"ART_PU", "ART_PU_HT"})
        FormaterChamp(Champ(MdBaseFactDev->CdsLigFact, nom), affichage, saisie);
}

} // namespace

void TFrmAjoutModFactures_Light::BtnImprimerClick()
{
    Journal(QStringLiteral("Bouton Imprimer"));
    // True asks for the output choices, including mail; the preview button passes false and goes
    // straight to the preview.
    ImprimerDocument(true, DocumentAvecTVA());
}

void TFrmAjoutModFactures_Light::BtnApercuClick()
{
    ImprimerDocument(false, DocumentAvecTVA());
}

bool TFrmAjoutModFactures_Light::DocumentAvecTVA() const
{
    return Module.AssujettiALaDate();
}

// Both buttons need a printable type and an existing paper layout. It is the same pair of
// conditions that ImprimerDocument() tests again before it builds anything.
void TFrmAjoutModFactures_Light::ActiverImpression()
{
    const QString type = Champ(Module.TblFactures, "DF_TYPE").AsString();
    const bool possible
        = TypeImprime(type) && ChoixMiseEnPage(type, DocumentAvecTVA(), ModeleRegroupe(TVarianteRegroupe::Saisie), TSortieEdition::Papier);
    Activer(QStringLiteral("BtnImprimer"), possible);
    Activer(QStringLiteral("BtnApercu"), possible);
}

void TFrmAjoutModFactures_Light::ImprimerDocument(bool AvecChoix, bool AvecTVA)
{
    TabTVA.clear();
    Journal(QStringLiteral("Impression"));
    TSQuery& entete = Module.TblFactures;
    const bool enSaisie = entete.State() == dsEdit || entete.State() == dsInsert;
    // Two cases call for a save: a number still temporary, whatever the mode, or a header being
    // edited outside read-only mode. A refusal to save ends the print.
    if (Champ(entete, "DF_NUM").AsString() == NumTemporaire || (!Module.ModeVisualisation && enSaisie)) {
        if (!MessageDlgInfoAsk(QStringLiteral("Vous devez enregistrer votre facture avant de pouvoir l'imprimer"),
                QStringLiteral("Confirmez-vous son enregistrement ?")))
            return;
        // A refused save ends the command here: nothing is printed.
        Enregistrer();
        Journal(QStringLiteral("Impression - Enregistrement des modifications"));
    }

    // The lines are reread by fiscal year, number and type after the possible save, so the print
    // works on stored lines and not on those typed in the screen.
    Rouvrir(Module.TblLigDF,
        {{"ID_EXERCICE", Champ(entete, "ID_EXERCICE").Value()}, {"DF_NUM", Champ(entete, "DF_NUM").Value()},
            {"DF_TYPE", Champ(entete, "DF_TYPE").Value()}});
    if (entete.IsEmpty() || Module.TblLigDF.IsEmpty()) {
        MessageDlgErreur(QStringLiteral("Il n'y a rien à editer, la facture n'est pas correctement renseignée"));
        return;
    }
    const QString type = Champ(entete, "DF_TYPE").AsString();
    const QString numero = Champ(entete, "DF_NUM").AsString();
    const bool regroupe = ModeleRegroupe(TVarianteRegroupe::Saisie);
    const TMiseEnPage papier = ChoixMiseEnPage(type, AvecTVA, regroupe, TSortieEdition::Papier);
    if (!TypeImprime(type) || !papier)
        return;

    FormatsPrix();
    Module.RemplirLignesEdition();
    // The layout sorts the lines, so it must run after RemplirLignesEdition() has filled them and
    // before an edition is created from them.
    papier.TrierLignes();
    ImpDuplicata = false;
    // Whatever the road, the next print starts without the stamp.
    const auto sansDuplicata = qScopeGuard([] { ImpDuplicata = false; });

    if (!AvecChoix) {
        const std::unique_ptr<TEditionVente> edition = papier.Creer(Module, false, DemanderChoixVentes(Module));
        Previsualiser(edition->QRFactDev);
        return;
    }

    int mode = 0;
    bool parMail = false, duplicata = false, noirEtBlanc = false;
    // A paid document goes through the dialog that also offers the duplicate stamp; an unpaid one
    // never gets it. The stamp, once chosen, holds for the PDF too, as the guard clears it only on
    // leaving the method.
    if (Champ(entete, "DF_REGLEE").AsString() == oui) {
        if (!ChoixImpressionDuplicata(mode, parMail, duplicata, noirEtBlanc))
            return;
        ImpDuplicata = duplicata;
    } else if (!ChoixImpressionMail(mode, parMail, noirEtBlanc))
        return;
    const QString destinataires = parMail ? AdressesMailClient(Module, Champ(entete, "CLI_CODE").AsString()) : QString();
    const TChoixEdition choix = DemanderChoixVentes(Module);
    {
        // The block destroys the paper edition before the PDF one is built. Mode 1 previews, the
        // other modes print, and mailing can follow either.
        const std::unique_ptr<TEditionVente> edition = papier.Creer(Module, noirEtBlanc, choix);
        if (mode == 1)
            Previsualiser(edition->QRFactDev);
        else
            ImprimerEdition(*edition);
    }
    if (!parMail)
        return;

    const TSablier sablier;
    QString fichier;
    {
        // The grouped family mails in colour; a credit note in colour after a preview.
        const bool avoir = type == QLatin1String("AV");
        // With the black and white PDF setting on, an ungrouped invoice mails in black and white,
        // a grouped one in colour; a credit note is black and white with mode 0 and in colour with
        // mode 1. With the setting off, all mail in colour.
        const bool pdfNoirEtBlanc = (avoir ? mode == 0 : !regroupe) && ParamImp->WPDFNoirEtBlanc();
        const std::unique_ptr<TEditionVente> pdf = ChoixMiseEnPage(type, AvecTVA, regroupe, TSortieEdition::PDF).Creer(Module, pdfNoirEtBlanc, choix);
        ExportPDFDocument(type, numero, RapportEdition(*pdf), fichier);
    }
    // No file picked from the PDF printer: there is nothing to attach.
    if (fichier.isEmpty())
        return;
    // Missing addresses are reported only after the PDF has been written, so the exported file
    // exists even when no mail leaves.
    if (destinataires.isEmpty()) {
        MessageDlgErreur(
            QStringLiteral("Aucun contact avec une adresse mail renseignée existe pour ce client, <B>envoi de la facture par mail impossible</B> !"));
        return;
    }
    EnvoyerDocumentParMail(destinataires, ObjetMailDocument(type, TRouteMail::Saisie, numero, Champ(entete, "DF_REF").AsString()), fichier);
}
