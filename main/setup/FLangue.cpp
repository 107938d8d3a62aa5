/*
 * Runs a translation wizard whose pages are generated from one table of columns. Construire turns
 * each table row into an edit bound to the language row, and adds three larger editors by hand.
 * Montrer displays a page, and Suivant is the only way forward: it writes the controls to the row,
 * checks the page, stores the editor heights and finally calls Finir. Table steps count from 1
 * while page indexes count from 0, so the code converts between them in both directions. The
 * dataset must accept writes before the first step is left.
 */
#include "FLangue.h"

#include "EditeurMentions.h"
#include "FieldBinder.h"
#include "Legende.h"
#include "MParametrage.h"
#include "Messages.h"
#include "UPaiCom1.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The translated columns in the order of their steps: step, group, caption, display label of the
// required-field message (the column name when empty), required.
struct Colonne {
    // The column in QrLanguage. It also names the edit, as in EdNOM_DEVIS for NOM_DEVIS, and is
    // its key in edits_, so it must be unique in the table.
    const char* nom;
    // Counted from 1: ASS_PRO has 6 and lands on the page of index 5.
    int etape;
    // Neighbouring rows with the same text and step share one box. The same text met again after
    // another group opens a second box: REGLEE_LE and MOD_A_RECEPTION are both under "Modes de
    // réglement", but the "Divers Rarod / BdC" rows between them keep them in separate boxes.
    const char* groupe;
    const char* libelle;
    // Never null: Construire reads its first character to know whether it is empty.
    const char* affichage;
    // Checked when the page of this column is left with Suivant. A column with false, such as
    // BANQUE, may stay empty.
    bool obligatoire;
};
// The order of the rows is the order of the fields on screen and of the required-field checks, so
// the first one missing is also the highest on the page. A new column needs a row here and a field
// of the same name in QrLanguage. No row has step 7, whose page holds only an editor.
const Colonne Colonnes[] = {
    {"CODE_LANG", 1, "Langue", "Code", "Code Langue", true},
    {"LIBELLE_LANG", 1, "Langue", "Libellé", "Libellé langue", true},
    {"NOM_FACTURE", 1, "Nommage des documents", "Facture", "", true},
    {"NOM_DEVIS", 1, "Nommage des documents", "Rarod", "", true},
    {"NOM_ACOMPTE", 1, "Nommage des documents", "Acompte", "", true},
    {"NOM_AVOIR", 1, "Nommage des documents", "Avoir sur facture", "", true},
    {"NOM_AVOIR_ACOMPTE", 1, "Nommage des documents", "Avoir d'acompte", "", true},
    {"NOM_BDC", 1, "Nommage des documents", "Bon de Commande", "", true},
    {"NOM_BDC_FOUR", 1, "Nommage des documents", "Bon de Commande Fournisseur", "", true},
    {"NOM_FACTURE_DEBOURS", 1, "Nommage des documents", "Facture débours", "", true},
    {"NOM_AVOIR_DEBOURS", 1, "Nommage des documents", "Avoir débours", "", true},
    {"ENT_PHONE", 2, "Coordonnées de l'entreprise", "Téléphone", "Téléphone (entreprise)", true},
    {"ENT_FAX", 2, "Coordonnées de l'entreprise", "Fax", "Fax (Entreprise)", true},
    {"ENT_PORT", 2, "Coordonnées de l'entreprise", "Portable", "Portable (entreprise)", true},
    {"ENT_MAIL", 2, "Coordonnées de l'entreprise", "e-mail", "Adresse mail (entreprise)", true},
    {"ENT_WEB", 2, "Coordonnées de l'entreprise", "Site Web", "Site Web (entreprise)", true},
    {"REF_NUMERO", 2, "Référence document", "Numéro", "Numéro", true},
    {"REF_DATE", 2, "Référence document", "Date", "Date", true},
    {"REF_CODE_CLIENT", 2, "Référence document", "Code Client", "Code Client", true},
    {"REF_REGLEMENT", 2, "Référence document", "Règlement", "Règlement", true},
    {"REF_ECHEANCE", 2, "Référence document", "Date échéance", "Echéance", true},
    {"REF_REFERENCE", 2, "Référence document", "Référence", "Référence", true},
    {"REF_COMMENTAIRE", 2, "Référence document", "Commentaire", "Commentaire", true},
    {"NUM_BDC_CLIENT", 2, "Divers Rarod / BdC", "BdC Client", "", false},
    {"COL_REFERENCE", 2, "Entête de colonne", "Référence", "Référence", true},
    {"COL_DESIGNATION", 2, "Entête de colonne", "Description", "Désignation", true},
    {"COL_QTE_HR", 2, "Entête de colonne", "Qté / Hr.", "Quantité / Heure", true},
    {"UNITE", 2, "Entête de colonne", "Unité", "", false},
    {"QUANTITE", 2, "Entête de colonne", "Quantité", "", false},
    {"COL_PU", 2, "Entête de colonne", "Prix Unit. HT", "Prix unitaire", true},
    {"COL_PU_TTC", 2, "Entête de colonne", "Prix Unit. TTC", "", true},
    {"COL_TOTBRUT", 2, "Entête de colonne", "Total HT", "Total brut", true},
    {"COL_TOTBRUT_TTC", 2, "Entête de colonne", "Total TTC", "", true},
    {"COL_REMISE", 2, "Entête de colonne", "Remise", "Remise", true},
    {"COL_MONTANT", 2, "Entête de colonne", "Montant HT", "Montant", true},
    {"COL_MONTANT_TTC", 2, "Entête de colonne", "Montant TTC", "", true},
    {"REGLEE_LE", 2, "Modes de réglement", "Réglée le ", "Réglée le ", true},
    {"REF_DEDUCTION_AVOIR", 2, "Divers Rarod / BdC", "Déduction avoir", "Déduction avoir", true},
    {"DATE_LIVRAISON", 2, "Divers Rarod / BdC", "Date Livraison", "Date de livraison", true},
    {"DATE_VALIDITE", 2, "Divers Rarod / BdC", "Date de validité", "Date de validité", true},
    {"MOD_A_RECEPTION", 2, "Modes de réglement", "A Réception", "A réception", true},
    {"ADR_SIEGE", 2, "Adresses", "Adresse siège", "", false},
    {"ADR_FACTURATION", 2, "Adresses", "Adr. facturation", "", false},
    {"MOD_MODALITES", 3, "Modalités & conditions de réglement", "Modalités & conditions de règlement", "Modalités et conditions de réglement", true},
    {"MOD_DATEPAI", 3, "Modalités & conditions de réglement", "Date de paiement", "Date de paiement", true},
    {"MOD_MODPAI", 3, "Modalités & conditions de réglement", "Mode de paiement", "Mode de paiement", true},
    {"MOD_TX_PEN", 3, "Modalités & conditions de réglement", "Taux des pénalités de retard", "Taux pénalités de retard", true},
    {"TITRE_RECAPITULATIF", 3, "Récapitulatif Rarod / BdC / Vuvovuda", "Récapitulatif", "Récapitulatif", false},
    {"RECAP_TOTAL", 3, "Récapitulatif Rarod / BdC / Vuvovuda", "Total Net", "Total (Récapitulatif)", true},
    {"RECAP_FDP", 3, "Récapitulatif Rarod / BdC / Vuvovuda", "Frais de port", "Frais de port", true},
    {"RECAP_FDD", 3, "Récapitulatif Rarod / BdC / Vuvovuda", "Frais de dossier", "Frais de dossier", true},
    {"RECAP_REMISE", 3, "Récapitulatif Rarod / BdC / Vuvovuda", "Remise", "Remise (Récapitulatif)", true},
    {"RECAP_REMISE_FID", 3, "Récapitulatif Rarod / BdC / Vuvovuda", "Remise fidélité", "", false},
    {"RECAP_TOT_NET", 3, "Récapitulatif Rarod / BdC / Vuvovuda", "Total ", "Total net (Récapitulatif)", true},
    {"RECAP_RGLT_ACPT", 3, "Récapitulatif Rarod / BdC / Vuvovuda", "Règlement hors acompte", "Règlement acompte", true},
    {"RECAP_ACOMPTE_DEMANDE", 3, "Récapitulatif Rarod / BdC / Vuvovuda", "Acompte demandé", "Acompte demandé", true},
    {"RECAP_ACOMPTE_VERSE", 3, "Récapitulatif Rarod / BdC / Vuvovuda", "Acompte versé", "Acompte versé", true},
    {"RECAP_AVOIR", 3, "Récapitulatif Rarod / BdC / Vuvovuda", "Avoir", "Avoir (Récapitulatif)", true},
    {"RECAP_NETAPAYER", 3, "Récapitulatif Rarod / BdC / Vuvovuda", "A Payer", "Net à payer", true},
    {"RECAP_SOLDE", 3, "Récapitulatif Rarod / BdC / Vuvovuda", "Solde", "Solde", false},
    {"MENTION_REMISE", 3, "Récapitulatif Rarod / BdC / Vuvovuda", "Total remise %s1 soit %s2 %", "", false},
    {"AV_MNT_AVOIR", 3, "Récapitulatif Avoirs", "Montant avoir", "Montant avoir", true},
    {"AV_MNT_REMBOURSE", 3, "Récapitulatif Avoirs", "Montant remboursé", "Montant remboursé", true},
    {"AV_A_REMBOURSER", 3, "Récapitulatif Avoirs", "A Rembourser", "A rembourser", true},
    {"MOD_DATE_REMB", 3, "Récapitulatif Avoirs", "Date de remboursement", "Date de remboursement", false},
    {"AV_MOD_REMB", 3, "Récapitulatif Avoirs", "Mode de remboursement", "Mode de remboursement", false},
    {"BANQUE", 3, "Banque", "Banque", "", false},
    {"GUICHET", 3, "Banque", "Guichet", "", false},
    {"COMPTE", 3, "Banque", "Compte", "", false},
    {"DOMICILIATION", 3, "Banque", "Domiciliation", "", false},
    {"CLE", 3, "Banque", "Clé", "", false},
    {"ML_TVA_NON_APPLIC", 4, "Mentions légales", "TVA non applicable art. 293 B du CGI", "TVA non applicable...", true},
    {"ML_40E", 4, "Mentions légales",
        "Art. D. 441-5. - Le montant de l'indemnité forfaitaire pour frais de recouvrement prévue au douzième alinéa du I de l'article L. 441-6 est "
        "fixé à 40 euros.",
        "Modalités pénalités (40 €)", true},
    {"ML_DATE_CACHET", 4, "Mentions légales", "Bon pour accord (date, cachet et signature)", "", true},
    {"ML_CACHET", 4, "Mentions légales", "Bon pour accord (date et signature)", "", true},
    {"ML_NOT_RCS", 4, "Mentions légales", "Dispensé d'immatriculation au registre du commerce et des sociétés (RCS)", "", true},
    {"ML_NOT_RM", 4, "Mentions légales", "Dispensé d'immatriculation au registre des métiers (RM)", "", true},
    {"ML_RCS", 4, "Mentions légales", "Immatriculé au registre du commerce et des sociétés (RCS)", "", true},
    {"ML_RM", 4, "Mentions légales", "Immatriculé au registre des métiers (RM)", "", true},
    {"SS_TOT_BIENS", 4, "Mentions légales", "Sous-total produits", "Sous-Total produits", false},
    {"SS_TOT_SERVICES", 4, "Mentions légales", "Sous-total prestations", "Sous-Total prestations de services", false},
    {"HEADER_BIENS", 4, "Mentions légales", "Marchandises - Biens - Produits", "Produits", false},
    {"HEADER_SERVICES", 4, "Mentions légales", "Prestations de services", "Prestations de services", false},
    {"EDITE_LE", 4, "Mentions légales", "Edité le", "", false},
    {"PAGE", 4, "Mentions légales", "Page", "", false},
    {"ML_NUM_TVA", 5, "Mentions liées à la TVA", "N° de TVA", "", true},
    {"ML_TAUX_TVA", 5, "Mentions liées à la TVA", "Taux", "", true},
    {"ML_BASE_TVA", 5, "Mentions liées à la TVA", "Base HT", "", true},
    {"ML_MONTANT_TVA", 5, "Mentions liées à la TVA", "Montant TVA", "", true},
    {"ML_AUTO_LIQUIDATION", 5, "Mentions liées à la TVA", "Auto-Liquidation", "", true},
    {"MENTION_AUTO_LIQ", 5, "Mentions liées à la TVA", "Mention Auto-Liq.", "", true},
    {"ML_TVA_HORSUE", 5, "Mentions liées à la TVA", "Mention TVA assujettis hors UE", "", true},
    {"ML_TVA_UE", 5, "Mentions liées à la TVA", "Mention TVA assujettis UE", "", true},
    {"ML_TOTAL_TVA", 5, "Mentions liées à la TVA", "Total TVA", "", true},
    {"ML_TOTAL_HT_REMISE", 5, "Mentions liées à la TVA", "Total HT Remisé", "", true},
    {"ASS_PRO", 6, "Mentions légales", "Assurance professionnelle", "", false},
    {"COUV_GEO", 6, "Mentions légales", "Couverture géographique", "", false},
    {"NUM_CONTRAT", 6, "Mentions légales", "Numéro contrat", "", false},
};

// Indexed by page, from 0, while the titles themselves count from 1: Titres[2] is the title of
// step 3.
const QString Titres[] = {
    QStringLiteral("Traduction - Etape #1 - Nommage des documents"),
    QStringLiteral("Traduction - Etape #2 - Traduction des éléments d'entête de document"),
    QStringLiteral("Traduction - Etape #3 - Récapitulatif / Mode de paiement"),
    QStringLiteral("Traduction - Etape #4 - Mentions légales - Généralités"),
    QStringLiteral("Traduction - Etape #5 - Mentions liées à la TVA"),
    QStringLiteral("Traduction - Etape #6 - Mentions légales Rarod / Vuvovuda "),
    QStringLiteral("Traduction - Etape #7 - Mentions légales Bons de commande"),
};
// An index and not a count: 6 means seven pages. Titres and Premiers must both have an entry for
// each index from 0 to this one, since Montrer reads them without a bounds check.
constexpr int DerniereEtape = 6;

// The control that takes the focus when a step is shown, in creation.
const char* const Premiers[] = {"CODE_LANG", "ENT_PHONE", "MOD_MODALITES", "ML_TVA_NON_APPLIC", "ML_NUM_TVA", "ASS_PRO", nullptr};

} // namespace

TFrmLangue::TFrmLangue(TMdParametrage& Module, bool Creation, QWidget* parent)
    : TAssistantEtapes(QStringLiteral("FrmLangue"), Module.QrLanguage, parent)
    , md_(Module)
    , creation_(Creation)
    , binder_(new TFieldBinder(&Module.DsLanguage, this))
{
    // The pages must exist before the first one is shown, because Montrer uses the edit of
    // CODE_LANG without testing it for null.
    Construire();
    Montrer(0);
}

// Gives null for a column without an edit of its own, such as ML_PIED_FACT, which is bound to a
// larger editor. The other methods use the result directly, as they ask only for columns of the
// table.
QLineEdit* TFrmLangue::Edit(const QString& Colonne) const
{
    const auto e = edits_.find(Colonne);
    return e == edits_.end() ? nullptr : e->second;
}

void TFrmLangue::Construire()
{
    // The layouts of the pages by index, kept at hand so that the groups can be added while the
    // table is read.
    std::vector<QVBoxLayout*> pages;
    for (int i = 0; i <= DerniereEtape; ++i) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("FrmLangueEtape%1").arg(i + 1));
        pages.push_back(new QVBoxLayout(page));
        Etapes->addWidget(page);
    }
    QGroupBox* groupe = nullptr;
    QString titreGroupe;
    QFormLayout* formulaire = nullptr;
    for (const Colonne& c : Colonnes) {
        const QString titre = QString::fromUtf8(c.groupe);
        // A new box starts at the first row, and when the title or the step changes. The step is
        // compared as well, so that a title shared by the end of one step and the start of the
        // next would still give one box on each page.
        if (groupe == nullptr || titreGroupe != titre || groupe->property("etape").toInt() != c.etape) {
            groupe = new QGroupBox;
            DefinirLegende(groupe, titre);
            titreGroupe = titre;
            // Remembers the step on the box itself, for the comparison made with the next table
            // row.
            groupe->setProperty("etape", c.etape);
            formulaire = new QFormLayout(groupe);
            // A long label goes above its field rather than widening the window.
            formulaire->setRowWrapPolicy(QFormLayout::WrapLongRows);
            // From a step counted from 1 to an index counted from 0: step 1 goes to pages[0]. A
            // step outside 1 to 7 would read past the vector.
            pages[c.etape - 1]->addWidget(groupe);
        }
        auto* edit = new QLineEdit(groupe);
        edit->setObjectName(QStringLiteral("Ed") + QLatin1String(c.nom));
        formulaire->addRow(LegendeQt(QString::fromUtf8(c.libelle)), edit);
        binder_->Bind(edit, QLatin1String(c.nom));
        edits_[QLatin1String(c.nom)] = edit;
        // The label is set on the field of the module and not on the edit, so it remains after
        // this window is gone.
        if (*c.affichage != '\0')
            md_.QrLanguage.FieldByName(QLatin1String(c.nom)).SetDisplayLabel(QString::fromUtf8(c.affichage));
    }
    // Only this edit is watched: eventFilter looks for the moment the user leaves it, to check the
    // code at once.
    Edit(QStringLiteral("CODE_LANG"))->installEventFilter(this);
    // Builds an editor in its own box and stores it in the member passed by reference. Here etape
    // is a page index from 0, unlike in the table: 5 is step 6 and 6 is step 7.
    const auto editeur = [this](TEditeurMentions*& e, const char* nom, const char* colonne, const QString& titre, int etape) {
        auto* g = new QGroupBox(titre);
        auto* v = new QVBoxLayout(g);
        e = new TEditeurMentions(QLatin1String(nom), g);
        v->addWidget(e);
        binder_->Bind(e->Editeur, QLatin1String(colonne));
        // The cast holds because the loop above gave each page a QVBoxLayout. Inserting at 0 puts
        // the box above what is already there, so the last one inserted is on top: page 5 shows
        // the invoice mentions, then "Pied de Rarod", then the group from the table.
        static_cast<QVBoxLayout*>(Etapes->widget(etape)->layout())->insertWidget(0, g);
    };
    editeur(RveMLPiedDevis, "RveMLPiedDevis", "ML_PIED_DEVIS", QStringLiteral("Pied de Rarod"), 5);
    editeur(RveMLPiedFact, "RveMLPiedFact", "ML_PIED_FACT", QStringLiteral("Mentions légales des factures"), 5);
    editeur(RveMLPiedBdC, "RveMLPiedBdC", "ML_PIED_BDC", QStringLiteral("Mentions légales des bons de commande"), 6);

    Disposer();
    connect(BtnSuivant, &QPushButton::clicked, this, &TFrmLangue::Suivant);
    // On the first page there is no step to go back to, so the button cancels the wizard. Going
    // back neither checks the page nor writes its controls to the row.
    connect(BtnPrec, &QPushButton::clicked, this, [this] {
        if (Etapes->currentIndex() == 0)
            Annuler();
        else
            Montrer(Etapes->currentIndex() - 1);
    });
}

// Expects an index from 0 to DerniereEtape. It only changes what is displayed; the checks are made
// in Suivant before it is called.
void TFrmLangue::Montrer(int Etape)
{
    Etapes->setCurrentIndex(Etape);
    setWindowTitle(Titres[Etape]);
    // Hidden on the first page, where BtnPrec already does the cancelling.
    BtnAnnuler->setVisible(Etape > 0);
    BtnSuivant->setText(Etape == DerniereEtape ? QStringLiteral("Terminer") : QStringLiteral("Etape     Suivante"));
    BtnPrec->setToolTip(Etape == 0 ? QStringLiteral("Annuler la saisie en cours") : QString());
    // The code can be entered only in creation; ControlerCode relies on this when it skips the
    // search for a modification.
    Edit(QStringLiteral("CODE_LANG"))->setReadOnly(!creation_);
    // In modification the first page starts on NOM_FACTURE, since the code above it is read-only.
    // The last page has no entry in Premiers and leaves the focus alone.
    const char* premier = Etape == 0 && !creation_ ? "NOM_FACTURE" : Premiers[Etape];
    if (premier != nullptr)
        Edit(QLatin1String(premier))->setFocus(Qt::OtherFocusReason);
}

// Looks for another language with the code entered, and returns false after a message when there
// is one. It is called when the edit is left and again by Suivant, so a code can't get past the
// first page merely because the focus was moved.
bool TFrmLangue::ControlerCode()
{
    // An existing row would find itself and be refused, and its code can't change anyway.
    if (!creation_)
        return true;
    TSQuery& q = md_.QrRechCodeLang;
    // Closed first, so that the query runs again with the new parameter instead of keeping the
    // previous result.
    q.Close();
    // Taken from the edit and not from the row, which may not have received the text yet when the
    // user has only just left the field.
    q.ParamByName(QStringLiteral("CODE_LANG")).SetAsString(Edit(QStringLiteral("CODE_LANG"))->text());
    q.Open();
    if (q.IsEmpty())
        return true;
    MessageDlgErreur(QStringLiteral("Le code langue saisi existe déjà, veuillez modifier votre saisie"));
    Edit(QStringLiteral("CODE_LANG"))->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TFrmLangue::eventFilter(QObject* Objet, QEvent* Event)
{
    // The answer is ignored here: the message and the focus are enough, and the event goes on to
    // the base class in either case. On the other pages the code isn't checked.
    if (Etapes->currentIndex() == 0 && SortieDeChamp(Objet, Event, Edit(QStringLiteral("CODE_LANG"))))
        ControlerCode();
    return TAssistantEtapes::eventFilter(Objet, Event);
}

// Each test can stop the move, and the page then stays as it is. The order matters: the controls
// are written to the row first, because the required-field check reads the fields and not the
// edits.
void TFrmLangue::Suivant()
{
    if (!binder_->UpdateRecord())
        return;
    const int etape = Etapes->currentIndex();
    if (etape == 0 && !ControlerCode())
        return;
    // Only the rows of the page being left are checked: on index 2 these are the rows of step 3.
    // The loop ends at the first empty required column and puts the focus on its edit, so the user
    // gets one message at a time.
    for (const Colonne& c : Colonnes)
        if (c.etape == etape + 1 && c.obligatoire && ErreurChampAlphaNonRenseigne(md_.QrLanguage.FieldByName(QLatin1String(c.nom)))) {
            Edit(QLatin1String(c.nom))->setFocus(Qt::OtherFocusReason);
            return;
        }
    // Both editors are on this page. The wizard can't finish without leaving it through Suivant,
    // so the heights stored are those of the final texts, even after going back to change them.
    if (etape == 5) {
        md_.QrLanguage.FieldByName(QStringLiteral("DOC_HEIGHT_FACT")).SetAsInteger(RveMLPiedFact->HauteurDocument());
        md_.QrLanguage.FieldByName(QStringLiteral("DOC_HEIGHT_DEVIS")).SetAsInteger(RveMLPiedDevis->HauteurDocument());
    }
    if (etape == DerniereEtape) {
        // Has to be stored before Finir, which ends the entry of the row.
        md_.QrLanguage.FieldByName(QStringLiteral("DOC_HEIGHT_BDC")).SetAsInteger(RveMLPiedBdC->HauteurDocument());
        Finir();
        // No page follows the last one, so Montrer must not be reached with index 7.
        return;
    }
    Montrer(etape + 1);
}
