/*
 * Builds the window that enters or corrects one receipt, working directly on the current row of
 * MdRecette->TblRecette. The constructor opens the lists, creates the inputs with the column each
 * one feeds, and connects the signals; showEvent then fills what has no binding, namely the fiscal
 * year, the date and the entity panel. While the window is open, DataChange refreshes the labels
 * beside the codes and the reconciled box drives the locking. Enregistrer moves the date from its
 * edit to the row and posts it, so the row must still be in insert or edit state at that point.
 */
#include "FAjoutModRec.h"

#include "FAjoutModBanque.h"
#include "FAjoutModPai.h"
#include "FAjoutModTypRec.h"
#include "FSelEntite.h"
#include "FSelection.h"
#include "FieldBinder.h"
#include "Globales.h"
#include "MRecette.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

QPushButton* BoutonAjout(QWidget* parent, const char* Nom, const QString& Bulle)
{
    auto* bouton = new QPushButton(QStringLiteral("+"), parent);
    bouton->setObjectName(QLatin1String(Nom));
    bouton->setToolTip(Bulle);
    bouton->setFixedWidth(28);
    // Enter in an entry never opens another window.
    bouton->setAutoDefault(false);
    return bouton;
}

// The layout is created without a parent, so the caller has to hand it on to the form; the calls
// below pass it to Ligne. The final stretch takes the spare width and keeps the button or label
// against its control.
QHBoxLayout* Cote(QWidget* Controle, QWidget* A, QWidget* B = nullptr)
{
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(Controle);
    ligne->addWidget(A);
    if (B)
        ligne->addWidget(B);
    ligne->addStretch();
    return ligne;
}

// The label of the key chosen, looked up in its list without moving its cursor.
QString Libelle(const TDataSet& Liste, const QString& Cle, const QString& Valeur, const QString& Champ)
{
    QString libelle;
    // Scans the fetched rows until a label is found. A closed list, an unknown code or an empty
    // code without a row of its own gives an empty string, which blanks the label on screen.
    if (Liste.Active())
        for (int ligne = 0; ligne < Liste.FetchedCount() && libelle.isEmpty(); ++ligne)
            Liste.WithRecord(ligne, [&] {
                if (Liste.FieldByName(Cle).AsString() == Valeur)
                    libelle = Liste.FieldByName(Champ).AsString();
            });
    return libelle;
}

} // namespace

TFrmAjoutModRec::TFrmAjoutModRec(QWidget* AOwner)
    : TSaisieReference(QStringLiteral("FrmAjoutModRec"), QStringLiteral("Saisir ou modifier une recette"), MdRecette, {QStringLiteral("ID_EXERCICE")},
        MdRecette->Creation ? 1 : 0, AOwner)
{
    TMdRecette& md = *MdRecette;
    // Opened before the drop-downs are attached and the labels looked up. The add buttons run the
    // same call again to refresh the lists.
    ExecuterCommande([&md] { md.OuvrirSaisie(); });

    LblExercice = new QLabel(this);
    LblExercice->setObjectName(QStringLiteral("LblExercice"));
    Ligne(LblExercice);
    // Not bound to RC_DATE: showEvent fills it and Enregistrer writes it back, so typing here
    // leaves the row untouched until the save.
    EdRcDate = new TDateSaisie(ControleDate, this);
    EdRcDate->setObjectName(QStringLiteral("EdRcDate"));
    EdRcDate->setMaxLength(10);
    EdRcDate->setToolTip(QStringLiteral("Saisir la date de la recette"));
    Ligne(QStringLiteral("Date *"), EdRcDate);

    EdRcTypRec = Liste("EdRcTypRec", &md.DsTypeRecette, QStringLiteral("CODE_TYP_REC"), QStringLiteral("RC_TYP_REC"),
        QStringLiteral("Sélectionner le type de recette"));
    // The drop-down shows the bare code, so this label carries its wording; AfficherLibelles keeps
    // it up to date.
    LblTypRec = new QLabel(this);
    LblTypRec->setObjectName(QStringLiteral("LblTypRec"));
    BtnAjoutDepense = BoutonAjout(this, "BtnAjoutDepense", QStringLiteral("Créer un nouveau type de recette"));
    Ligne(QStringLiteral("Type de recette *"), Cote(EdRcTypRec, BtnAjoutDepense, LblTypRec));
    EdReference = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdReference"), QStringLiteral("Référence *"),
        QStringLiteral("RC_REF"), 40, QStringLiteral("Saisir la référence de la recette")));
    EdCliCode = Liste("EdCliCode", &md.DsClient, QStringLiteral("CLI_CODE"), QStringLiteral("RC_CLI_CODE"), QStringLiteral("Sélectionner le client"));
    LblCliRaisoc = new QLabel(this);
    LblCliRaisoc->setObjectName(QStringLiteral("LblCliRaisoc"));
    Ligne(QStringLiteral("Client"), Cote(EdCliCode, LblCliRaisoc));
    EdRcNature = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdRcNature"), QStringLiteral("Nature *"),
        QStringLiteral("RC_NATURE"), 100, QStringLiteral("Saisir la nature de la recette")));
    EdRbaNom
        = Liste("EdRbaNom", &md.DsBanque, QStringLiteral("RBA_NOM"), QStringLiteral("RBA_NOM"), QStringLiteral("Sélectionner le compte bancaire"));
    BtnAjoutBanque = BoutonAjout(this, "BtnAjoutBanque", QStringLiteral("Créer un nouveau compte bancaire"));
    Ligne(QStringLiteral("Compte bancaire *"), Cote(EdRbaNom, BtnAjoutBanque));
    EdModePaiement = Liste("EdModePaiement", &md.DsTypePaiement, QStringLiteral("CODE"), QStringLiteral("RC_PAIEMENT"),
        QStringLiteral("Sélectionner le mode de paiement"));
    BtnAjoutModPaiement = BoutonAjout(this, "BtnAjoutModPaiement", QStringLiteral("Créer un nouveau mode de paiement"));
    Ligne(QStringLiteral("Paiement *"), Cote(EdModePaiement, BtnAjoutModPaiement));
    EdReferencePAi = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdReferencePAi"), QStringLiteral("Réf Paiement"),
        QStringLiteral("RC_NUM_PIECE"), 20, QStringLiteral("Saisir la référence du paiement (un numéro de chèque par exemple)")));
    // The three amounts are bound to three separate columns, and no handler of this class computes
    // one from the others.
    EdRcMontantHT = MontantSaisi("EdRcMontantHT", QStringLiteral("RC_MONTANT_HT"), QStringLiteral("Saisir le montant hors taxes"));
    Ligne(QStringLiteral("Montant HT *"), EdRcMontantHT);
    EdRCMontantTVA = MontantSaisi("EdRCMontantTVA", QStringLiteral("RC_MONTANT_TVA"), QStringLiteral("Saisir le montant de la TVA"));
    Ligne(QStringLiteral("TVA *"), EdRCMontantTVA);
    EdRcMontant = MontantSaisi("EdRcMontant", QStringLiteral("RC_MONTANT"), QStringLiteral("Saisir le montant toutes taxes comprises"));
    Ligne(QStringLiteral("Montant *"), EdRcMontant);
    CbxPointe = static_cast<QCheckBox*>(Entree(new QCheckBox(this), QStringLiteral("CbxPointe"), QStringLiteral("Pointé"),
        QStringLiteral("RC_POINTE"), 0, QStringLiteral("Cocher si la recette est rapprochée du relevé bancaire")));

    // This call supplies the three entity controls, so it has to come before the connections that
    // use them.
    PnlEntite = PanneauAutreEntite(CbxEntite, EdAideEntite, BtnAideEntite);

    connect(CbxPointe, &QCheckBox::clicked, this, &TFrmAjoutModRec::ActiverControles);
    // The signal is clicked, not toggled, because setChecked does not emit it: showEvent can set
    // the box from the row without CbxEntiteClick writing an entity back.
    connect(CbxEntite, &QCheckBox::clicked, this, &TFrmAjoutModRec::CbxEntiteClick);
    connect(BtnAideEntite, &QPushButton::clicked, this, &TFrmAjoutModRec::BtnAideEntiteClick);
    connect(BtnAjoutDepense, &QPushButton::clicked, this, &TFrmAjoutModRec::BtnAjoutDepenseClick);
    connect(BtnAjoutBanque, &QPushButton::clicked, this, &TFrmAjoutModRec::BtnAjoutBanqueClick);
    connect(BtnAjoutModPaiement, &QPushButton::clicked, this, &TFrmAjoutModRec::BtnAjoutModPaiementClick);
    connect(&md.DsRecette, &TDataSource::DataChange, this, &TFrmAjoutModRec::AfficherLibelles);
    // The connections above only cover later changes, so the opening state of the controls and
    // labels is set once by hand.
    ActiverControles();
    AfficherLibelles();
}

// Joins two datasets: Source supplies the choices, and the chosen key goes into column Champ of
// the receipt. Cle serves as both key and displayed field, so the user sees codes. For example,
// EdModePaiement offers the CODE values of DsTypePaiement and stores the one picked in
// RC_PAIEMENT.
TSDBLookupComboBox* TFrmAjoutModRec::Liste(const char* Nom, TDataSource* Source, const QString& Cle, const QString& Champ, const QString& Bulle)
{
    auto* liste = new TSDBLookupComboBox(this);
    liste->setObjectName(QLatin1String(Nom));
    liste->setToolTip(Bulle);
    liste->SetListSource(Source);
    liste->SetKeyField(Cle);
    liste->SetListField(Cle);
    liste->SetDataSource(&MdRecette->DsRecette);
    liste->SetDataField(Champ);
    return liste;
}

QLineEdit* TFrmAjoutModRec::MontantSaisi(const char* Nom, const QString& Champ, const QString& Bulle)
{
    auto* montant = new QLineEdit(this);
    montant->setObjectName(QLatin1String(Nom));
    montant->setToolTip(Bulle);
    montant->setAlignment(Qt::AlignRight);
    montant->setMaxLength(10);
    // Accepts an optional minus, up to nine digits or spaces, then a comma or point with up to two
    // decimals; an empty text matches too. The ten-character limit above also applies: "-1 234,50"
    // passes with nine characters, while "123456789,50" fits the pattern but is too long, which
    // leaves seven digits when two decimals are typed.
    montant->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9 ]{0,9}([.,][0-9]{0,2})?")), montant));
    Binder->Bind(montant, Champ);
    return montant;
}

void TFrmAjoutModRec::AfficherLibelles()
{
    const TMdRecette& md = *MdRecette;
    const TSQuery& recette = md.TblRecette;
    if (!recette.Active())
        return;
    LblTypRec->setText(Libelle(md.QrTypeRecette, QStringLiteral("CODE_TYP_REC"), recette.FieldByName(QStringLiteral("RC_TYP_REC")).AsString(),
        QStringLiteral("LIB_TYP_REC")));
    LblCliRaisoc->setText(Libelle(
        md.QrClient, QStringLiteral("CLI_CODE"), recette.FieldByName(QStringLiteral("RC_CLI_CODE")).AsString(), QStringLiteral("CLI_RAISOC")));
}

void TFrmAjoutModRec::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    LblExercice->setText(QStringLiteral("Exercice du %1 au %2").arg(TexteDate(DebutExerciceCourant), TexteDate(FinExerciceCourant)));
    // Enregistrer compares the edit with this same DisplayText to tell whether the user changed
    // the date, so both must use the same format.
    EdRcDate->setText(MdRecette->TblRecette.FieldByName(QStringLiteral("RC_DATE")).DisplayText());
    const bool plusieurs = ParamGeneraux && ParamGeneraux->WMultiEntites();
    PnlEntite->setVisible(plusieurs);
    if (plusieurs) {
        const QString entite = MdRecette->TblRecette.FieldByName(QStringLiteral("ENTITE_RAISOC")).AsString();
        // The box is ticked only for a row that names an entity different from the company's own.
        // An empty entity counts as the company's; without Entreprise, any named entity counts as
        // another.
        const bool autre = !entite.isEmpty() && (!Entreprise || entite != Entreprise->WEntRaisoc());
        CbxEntite->setChecked(autre);
        EdAideEntite->setEnabled(autre);
        BtnAideEntite->setEnabled(autre);
    }
    (Creation == 1 ? static_cast<QWidget*>(EdRcDate) : EdRcNature)->setFocus(Qt::OtherFocusReason);
}

void TFrmAjoutModRec::ActiverControles()
{
    const std::initializer_list<QWidget*> ajouts{BtnAjoutDepense, BtnAjoutBanque, BtnAjoutModPaiement};
    if (Creation == 1) {
        for (QWidget* w : std::initializer_list<QWidget*>{EdRcDate, EdReference, EdCliCode, EdRcMontantHT, EdRCMontantTVA, EdRcMontant,
                 EdModePaiement, EdRcNature, EdRcTypRec, EdRbaNom, EdReferencePAi, BtnAjoutDepense, BtnAjoutBanque, BtnAjoutModPaiement})
            w->setEnabled(true);
        return;
    }
    // Read from the box and not from the stored field, so ticking or unticking changes the locking
    // at once, before anything is saved.
    const bool pointe = CbxPointe->isChecked();
    if (pointe) {
        for (QWidget* w : std::initializer_list<QWidget*>{EdRcDate, EdReference, EdCliCode, EdRcMontantHT, EdRCMontantTVA, EdRcMontant,
                 EdModePaiement, EdRcNature, EdRcTypRec, EdRbaNom, EdReferencePAi})
            w->setEnabled(false);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{EdRcDate, EdCliCode, EdRcMontantHT, EdRCMontantTVA, EdRcMontant, EdRcTypRec})
            w->setEnabled(false);
        // Enabled explicitly because an earlier pass with the box ticked may have disabled them;
        // unticking gives these four back.
        for (QWidget* w : std::initializer_list<QWidget*>{EdModePaiement, EdRcNature, EdRbaNom, EdReferencePAi})
            w->setEnabled(true);
    }
    for (QWidget* w : ajouts)
        w->setEnabled(!pointe);
}

void TFrmAjoutModRec::ChoisirEntite(const QString& Entite)
{
    ExecuterCommande([&Entite] {
        TSQuery& recette = MdRecette->TblRecette;
        // A field can only be written in insert or edit state. A row already in one of them is
        // left as it is, so a creation stays an insertion.
        if (recette.State() == dsBrowse)
            recette.Edit();
        recette.FieldByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(Entite);
    });
}

void TFrmAjoutModRec::CbxEntiteClick()
{
    const bool autre = CbxEntite->isChecked();
    EdAideEntite->setEnabled(autre);
    BtnAideEntite->setEnabled(autre);
    // Unticking puts the company's own entity back in the row at once. Ticking writes nothing: it
    // only opens the way to the selection button.
    if (!autre)
        ChoisirEntite(Entreprise ? Entreprise->WEntRaisoc() : QString());
}

void TFrmAjoutModRec::BtnAideEntiteClick()
{
    QString entite;
    // When the selection returns false, the row takes the company's own entity, not the one it
    // held before.
    ChoisirEntite(SelectEntite(entite) ? entite : (Entreprise ? Entreprise->WEntRaisoc() : QString()));
}

void TFrmAjoutModRec::BtnAjoutDepenseClick()
{
    AjouterTypeRecette(this);
    // Run again so that the list can offer a type just created. Nothing here selects the new code;
    // the focus goes back to the list for the user to pick it. The two handlers below follow the
    // same order.
    ExecuterCommande([] { MdRecette->OuvrirSaisie(); });
    EdRcTypRec->setFocus(Qt::OtherFocusReason);
}

void TFrmAjoutModRec::BtnAjoutBanqueClick()
{
    AjouterBanque(this);
    ExecuterCommande([] { MdRecette->OuvrirSaisie(); });
    EdRbaNom->setFocus(Qt::OtherFocusReason);
}

void TFrmAjoutModRec::BtnAjoutModPaiementClick()
{
    AjouterModePaiement(this);
    ExecuterCommande([] { MdRecette->OuvrirSaisie(); });
    EdModePaiement->setFocus(Qt::OtherFocusReason);
}

void TFrmAjoutModRec::Enregistrer()
{
    TField& date = MdRecette->TblRecette.FieldByName(QStringLiteral("RC_DATE"));
    const QString texte = EdRcDate->text().trimmed();
    // A date left as shown keeps its stored time.
    if (texte.isEmpty())
        date.Clear();
    else if (texte != date.DisplayText())
        date.SetAsDateTime(LireDateSaisie(texte).startOfDay());
    // Posted last, since the date must reach the row while it can still be written. The flag below
    // is set only once Post has returned, so an exception leaves it unchanged.
    MdRecette->TblRecette.Post();
    RecetteEnregistree = true;
}
