/*
 * Sets up a manual-entry module on the accounting test database and drives its window as a user
 * would, by typing, choosing and leaving inputs. SetUp() builds the module, and ouvrir() then puts
 * a window on it, which entete(), saisir() and total() work through, so it must be called first.
 * ligneTVA() reads the module's VAT table directly, past the window. The window holds a reference
 * to the module, which rules the order in which the two are destroyed.
 */
#include "EcrituresFixture.h"

#include "FSelection.h"
#include "ModalDriver.h"
#include "UClassesParam.h"
#include "VclDerivControles.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cmath>

void EcrituresFixture::SetUp()
{
    ComptabiliteFixture::SetUp();
    // Both settings are put at known values, which a test may change afterwards before it opens
    // the window.
    ParamGeneraux->SetConfAnnulation(false);
    ParamGeneraux->SetGestionTVA(QStringLiteral("D"));
    inserer(QStringLiteral("TYPE_PAIEMENT"),
        {{QStringLiteral("CODE"), QStringLiteral("CHQ")}, {QStringLiteral("LIBELLE"), QStringLiteral("Chèque")}, {QStringLiteral("CHOIX"), 0}});
    md = std::make_unique<TMdEcriture>();
}

void EcrituresFixture::TearDown()
{
    // The window goes first because it refers to the module: the other way round it would be left
    // with a dangling reference while it closes.
    fenetre.reset();
    md.reset();
    ComptabiliteFixture::TearDown();
}

TFrmEcritureJournal& EcrituresFixture::ouvrir(bool ModeSaisie, int TypeEcriture)
{
    // The new window is built before the assignment destroys the one already held. When a test
    // opens a second entry, both therefore exist on the same module for a moment.
    fenetre = std::make_unique<TFrmEcritureJournal>(nullptr, *md, ModeSaisie, TypeEcriture);
    fenetre->show();
    // The window the user works in: the focus moves in it as it moves for the user.
    fenetre->activateWindow();
    // Focus changes are reliable only in an active window, and the inputs commit when they lose
    // the focus. A failure is recorded without stopping, since this method must return a window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(fenetre.get()));
    return *fenetre;
}

void EcrituresFixture::entete(const QString& Date, const QString& Piece)
{
    TypeText(fenetre->EdDateJournal, Date, AfterTyping::Leave);
    TypeText(fenetre->EdNumPiece, Piece, AfterTyping::Leave);
    TypeText(fenetre->EdReference, QStringLiteral("Facture papeterie"), AfterTyping::Leave);
    ChooseText(fenetre->EdJournal, QStringLiteral("Opérations diverses"));
}

void EcrituresFixture::saisir(
    int n, const QString& Compte, const QString& Debit, const QString& Credit, const QString& TVA, const QString& Description)
{
    // Lines are numbered from 1 and the array starts at 0, so n must be at least 1.
    const TFrmEcritureJournal::TLigne& l = fenetre->Lignes[n - 1];
    ChooseText(l.CbxCategorie, Compte);
    TypeText(l.EdDescription, Description, AfterTyping::Leave);
    if (!Debit.isEmpty())
        TypeText(l.EdMntDebit, Debit, AfterTyping::Leave);
    // Typing an amount clears the other side of the line, so a call that gives both amounts would
    // keep the credit only.
    if (!Credit.isEmpty())
        TypeText(l.EdMntCredit, Credit, AfterTyping::Leave);
    if (!TVA.isEmpty())
        ChooseText(l.EdTVA, TVA);
}

QString EcrituresFixture::total(const char* Label) const
{
    // The label is looked up by its object name and used at once, so the name must be that of a
    // QLabel of the open window.
    return fenetre->findChild<QLabel*>(QString::fromLatin1(Label))->text();
}

EcrituresFixture::LigneTVA EcrituresFixture::ligneTVA(int n)
{
    TDataSet& tva = md->TblEcritureDetTVA;
    // A pending edit is settled before the search moves the cursor. The cursor then stays on the
    // row found.
    tva.CheckBrowseMode();
    if (!tva.Locate(QStringLiteral("ORDER_ID"), n))
        return {};
    // Amounts are compared as whole cents. Rounding matters because a value such as 1.83 has no
    // exact double, and cutting the product off could give 182.
    const auto centimes = [&tva](const char* Champ) { return qint64(std::llround(tva.FieldByName(QLatin1String(Champ)).AsFloat() * 100)); };
    return {tva.FieldByName(QStringLiteral("COMPTE")).AsString(), centimes("DEBIT"), centimes("CREDIT")};
}
