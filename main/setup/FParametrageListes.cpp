// The language and entity pages of the settings window: the two switches, the two lists with their
// buttons, and the wizards that create or change a row. The rows stay pending until the save.
#include "FParametrage.h"

#include "Controles.h"
#include "EditionLigne.h"
#include "DataSetModel.h"
#include "FEntites.h"
#include "FLangue.h"
#include "FieldBinder.h"
#include "Grille.h"
#include "MParametrage.h"
#include "Messages.h"
#include "Navigation.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

} // namespace

// Builds one list page and fills the widget pointers of L. The handlers below capture L by
// reference, so L must keep its address for as long as the page lives; ConstruireListes provides
// this by holding each TListe in a unique_ptr. Page is the Qt parent of what is built here, so
// nothing is deleted by hand.
void TFrmParametrage::ConstruireListe(QWidget* Page, TListe& L, const char* NomCase, const char* TexteCase, const char* Colonne,
    const char* NomGrille, const QStringList& Colonnes, const char* Noms[3], const char* Bulles[3])
{
    auto* colonne = new QVBoxLayout(Page);
    QCheckBox* c = Case(NomCase, QString::fromUtf8(TexteCase), Page);
    generaux_->Bind(c, QLatin1String(Colonne));
    colonne->addWidget(c);
    auto* modele = new DataSetModel(L.Donnees, Page);
    modele->SetColumns(Colonnes);
    L.Grille = new TGrille(QLatin1String(NomGrille), L.Donnees, modele, Page);
    colonne->addWidget(L.Grille, 1);
    auto* bas = new QHBoxLayout;
    L.Navigation = new TNavigation(L.Donnees, Page);
    bas->addWidget(L.Navigation);
    bas->addStretch();
    // Addresses of the members, not copies, so the loop stores each new button in L itself. The
    // order must match textes and the Noms and Bulles arrays of the caller: create, change,
    // delete.
    QPushButton** boutons[] = {&L.Creer, &L.Modifier, &L.Supprimer};
    const char* textes[] = {"Créer", "Modifier", "Supprimer"};
    for (int i = 0; i < 3; ++i) {
        *boutons[i] = Bouton(Noms[i], QString::fromUtf8(textes[i]), Page);
        (*boutons[i])->setToolTip(QString::fromUtf8(Bulles[i]));
        bas->addWidget(*boutons[i]);
    }
    colonne->addLayout(bas);
    // Only the pointer is kept, so NomCase must be a string literal or live as long.
    // OuvrirAssistant uses it to find the switch of this list again.
    L.Case = NomCase;
    // A double click stands for Créer on an empty list and for Modifier on a filled one. It goes
    // through click() after testing isEnabled(), so it obeys the same state that ActiverListe gave
    // the buttons.
    connect(L.Grille, &QAbstractItemView::doubleClicked, this, [this, &L] {
        if (L.Creer->isEnabled() && L.Donnees->IsEmpty())
            L.Creer->click();
        else if (L.Modifier->isEnabled())
            L.Modifier->click();
    });
    // A click in the grid can change the current row without using the navigation buttons, so
    // their state is worked out again here, and after each of their own clicks below.
    connect(L.Grille, &QAbstractItemView::clicked, this, [&L] { L.Navigation->MajNavigation(); });
    for (QPushButton* b : {L.Navigation->BtnFirst, L.Navigation->BtnPrec, L.Navigation->BtnSuiv, L.Navigation->BtnLast})
        connect(b, &QPushButton::clicked, this, [&L] { L.Navigation->MajNavigation(); });
}

// Sets the state of a whole list from its switch. It is called after a change of the switch, after
// a wizard and after a deletion, since each can change what the buttons may do.
void TFrmParametrage::ActiverListe(TListe& L, bool Actif)
{
    L.Grille->setEnabled(Actif);
    L.Creer->setEnabled(Actif);
    if (Actif) {
        // An enabled list leaves the four arrows to MajNavigation instead of turning them all on,
        // as they depend on the current row.
        L.Navigation->MajNavigation();
    } else {
        for (QPushButton* b : {L.Navigation->BtnFirst, L.Navigation->BtnPrec, L.Navigation->BtnSuiv, L.Navigation->BtnLast})
            b->setEnabled(false);
    }
    // Changing or deleting needs a row. The order of the tests means IsEmpty is not asked of a
    // closed dataset. With the switch on and no rows, Créer stays usable while Modifier and
    // Supprimer are off.
    const bool rempli = Actif && L.Donnees->Active() && !L.Donnees->IsEmpty();
    L.Modifier->setEnabled(rempli);
    L.Supprimer->setEnabled(rempli);
}

void TFrmParametrage::ConstruireListes()
{
    // Only the dataset is known at this point; ConstruireListe fills the null pointers. Both lists
    // must exist before InitListe or OuvrirAssistant runs.
    langues_ = std::make_unique<TListe>(TListe{&md_->QrLanguage, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    entites_ = std::make_unique<TListe>(TListe{&md_->QrEntites, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    const char* nomsLangue[] = {"BtnNouveau", "BtnModifier", "BtnSupprimerML"};
    const char* bullesLangue[] = {"Créer une nouvelle traduction pour une langue",
        "Modifier le paramétrage de la langue sélectionnée dans le tableau", "Supprimer la langue sélectionnée dans le tableau"};
    // Page 14 holds the languages, and InitListe tests the same number. Moving the page means
    // changing both places.
    ConstruireListe(AdvPrincipale->widget(14), *langues_, "CbxMultiLingue",
        "Paramétrer la gestion multi-langage de vos documents (devis/BdC/Vuvovuda...) à destination de vos clients", "MULTI_LINGUE", "DbgLangue",
        {QStringLiteral("CODE_LANG"), QStringLiteral("LIBELLE_LANG")}, nomsLangue, bullesLangue);
    const char* nomsEntite[] = {"BtnNewEntite", "BtnModifierEntite", "BtnSupprimerEntite"};
    const char* bullesEntite[] = {"Créer une nouvelle entité", "Modifier l'entité", "Supprimer l'entité sélectionnée dans le tableau"};
    ConstruireListe(AdvPrincipale->widget(21), *entites_, "CbxMultiEntite",
        "Paramétrer la gestion multi-entités pour vos documents (devis/BdC/Vuvovuda...) à destination de vos clients", "MULTI_ENTITES", "DbgEntites",
        {QStringLiteral("ENTITE_RAISOC")}, nomsEntite, bullesEntite);
    // The entity arrows get object names of their own, so that a search by name can tell them from
    // those of the language list. The names follow the order of boutons: first, previous, next,
    // last.
    const char* navigationEntites[] = {"BtnEntitesFirst", "BtnEntitesPrior", "BtnEntitesNext", "BtnEntitesLast"};
    QPushButton* boutons[]
        = {entites_->Navigation->BtnFirst, entites_->Navigation->BtnPrec, entites_->Navigation->BtnSuiv, entites_->Navigation->BtnLast};
    for (int i = 0; i < 4; ++i)
        boutons[i]->setObjectName(QLatin1String(navigationEntites[i]));

    // The clicked signal answers the user only. Setting the box from code does not run these
    // handlers; InitListe sets the lists at loading.
    connect(
        findChild<QCheckBox*>(QStringLiteral("CbxMultiLingue")), &QCheckBox::clicked, this, [this](bool coche) { ActiverListe(*langues_, coche); });
    connect(findChild<QCheckBox*>(QStringLiteral("CbxMultiEntite")), &QCheckBox::clicked, this, [this](bool coche) {
        // Turning entities on while languages are on writes F to MULTI_LINGUE and greys the
        // language list. The stored value has to change too, because InitListe reads the field and
        // would otherwise enable that list again.
        if (coche && Coche(QStringLiteral("CbxMultiLingue"))) {
            MessageDlgInfo(QStringLiteral("Attention ! La gestion en multi-entité désactive la gestion multi-langue"));
            EditerLigne(md_->QrParamGene);
            md_->QrParamGene.FieldByName(QStringLiteral("MULTI_LINGUE")).SetAsString(QStringLiteral("F"));
            ActiverListe(*langues_, false);
        }
        ActiverListe(*entites_, coche);
    });
    connect(langues_->Creer, &QPushButton::clicked, this, [this] { OuvrirAssistant(*langues_, true); });
    connect(langues_->Modifier, &QPushButton::clicked, this, [this] { OuvrirAssistant(*langues_, false); });
    connect(entites_->Creer, &QPushButton::clicked, this, [this] { OuvrirAssistant(*entites_, true); });
    connect(entites_->Modifier, &QPushButton::clicked, this, [this] { OuvrirAssistant(*entites_, false); });
    connect(langues_->Supprimer, &QPushButton::clicked, this, [this] {
        md_->SupprimerLangue();
        // Supprimer can only be clicked while its list is on, so true is passed directly. The call
        // is still needed: once the last row is gone, Modifier and Supprimer must go off.
        ActiverListe(*langues_, true);
    });
    connect(entites_->Supprimer, &QPushButton::clicked, this, [this] {
        md_->SupprimerEntite();
        ActiverListe(*entites_, true);
    });
}

// Runs the wizard on a row that is already in insert or edit mode, so the dataset must be open
// and, for a change, placed on the row wanted. exec() blocks until the wizard closes, and its
// result is not used here.
void TFrmParametrage::OuvrirAssistant(TListe& L, bool Creation)
{
    // The list is recognised by its address, which is why callers pass the object held by langues_
    // or entites_ and never a copy.
    const bool langue = &L == langues_.get();
    (langue ? NouvelleLangue : NouvelleEntite) = Creation;
    if (Creation)
        L.Donnees->Append();
    else
        L.Donnees->Edit();
    if (langue) {
        TFrmLangue assistant(*md_, Creation, this);
        assistant.exec();
    } else {
        TFrmEntites assistant(*md_, Creation, this);
        assistant.exec();
    }
    // The wizard may have added the first row, so the buttons are worked out again, from the
    // present state of the switch.
    ActiverListe(L, Coche(QLatin1String(L.Case)));
}

// Sets a list from the stored settings rather than from its check box. Page 14 selects the
// languages and any other number the entities. A closed QrParamGene counts as off, as does any
// value but T.
void TFrmParametrage::InitListe(int Page)
{
    TListe& l = Page == 14 ? *langues_ : *entites_;
    ActiverListe(l,
        md_->QrParamGene.Active()
            && md_->QrParamGene.FieldByName(QLatin1String(Page == 14 ? "MULTI_LINGUE" : "MULTI_ENTITES")).AsString() == QLatin1String("T"));
}
