/*
 * Holds the message that an empty slot gives and the reset of the slots to that empty state.
 */
#include "RegistreFenetres.h"

#include "Messages.h"

#include <QString>

void FenetreIndisponible()
{
    MessageDlgErreur(QStringLiteral("Cette fenêtre n'est pas disponible."));
}

namespace {

// The comma fold assigns nullptr to one argument after another, so slots of different signatures
// fit in a single call; each then tests as empty and falls back to FenetreIndisponible.
template <typename... Slots> void ViderSlots(Slots&... Slot)
{
    ((Slot = nullptr), ...);
}

} // namespace

void Fenetres::Vider()
{
    // The list is kept by hand: a slot added to the header has to be added here too, or it would
    // keep its function and captured objects after the call.
    ViderSlots(AjouterArticle, AjouterUnite, AjouterModePaiement, AjouterBanque, AjouterFournisseur, AjouterTypeDepense, ValiderEcritures,
        ChoixRelance, ChoixEncaissement, ChoisirAdressesMail, ChoisirCodeTVA, ChoisirLangue, SelBanque, SelBanqueIBAN, SelectionnerFichierPDF,
        OuvrirPaiement, OuvrirFenetreExercices, CloturerExercice, RegenererDocuments, ImprimerArticles, ExporterContactsClients, SuiviNoteClient,
        RecalculerComptabilite, SelectionExercice, AttendreExport, SaisieCodeClient, SelectDateFact, SelectDateFactAC, SelectDateValidation,
        NouvelleDateFacture, NouvelleDateFacture_2, SaisieNumFact, SelectDevis, SelectFactureAvoir, SelectLignesAvoir, ChoisirCompteLigne,
        SaisirAcompte, SelectionnerAcompte, PreparerDeclaTVACA3, PreparerDeclaTVACA12, ForcerDeclaTVACA12, ImprimerRecapitulatifCA3,
        ImprimerRecapitulatifCA12, HistoriqueClient, StatistiquesClient, AlerteStock, ListeTaches, NotesRappel, NumeriserDocument, RattacherDocument,
        VisualiserDocuments, PageContactsClient, PageHistoriqueClient, PageSuivisClient, PageNoteClient, EnvoyerMailIntegre, AlerteFactures,
        ImporterEcheances, ImporterBrio, SupprimerBrouillons);
}
