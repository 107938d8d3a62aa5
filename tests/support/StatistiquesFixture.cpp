/*
 * Prepares a company with three fiscal years, then drives the statistics screens as a user would.
 * The screens are modal, so the helpers first register what to do with the next window and only
 * then trigger its opening. SetUp fixes the results folder that exporter later reads its PDF from.
 */
#include "StatistiquesFixture.h"

#include "Globales.h"
#include "ModalDriver.h"
#include "Poppler.h"

#include <QDate>
#include <QFile>

void StatistiquesFixture::SetUp()
{
    ParametersFixture::SetUp();
    // A fatal failure in the parent's SetUp only leaves that function, so without this test the
    // inserts would run on a fixture half made.
    if (HasFatalFailure())
        return;
    // The ID comes from the year: 2024 gives 1, 2025 gives 2 and 2026 gives 3.
    for (int annee : {2024, 2025, 2026})
        inserer(QStringLiteral("EXERCICES"),
            {{QStringLiteral("ID"), annee - 2023}, {QStringLiteral("DT_DEB_EX"), QDate(annee, 1, 1)},
                {QStringLiteral("DT_FIN_EX"), QDate(annee, 12, 31)}, {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")}});
    // These globals must agree with the row inserted for 2026, whose ID is 3.
    IdExerciceCourant = 3;
    DebutExerciceCourant = QDate(2026, 1, 1);
    FinExerciceCourant = QDate(2026, 12, 31);
    Entreprise->SetEntRaisoc(QStringLiteral("Atelier Brenvo"));
    // The final slash is needed, as exporter appends the file name directly to this path.
    Chemins->SetChemResultat(home.path() + QStringLiteral("/Résultats/"));
    ParamGeneraux->SetReplaceFichier(true);
}

void StatistiquesFixture::ecran(const QString& Nom, const std::function<void()>& Afficher, const std::function<void(QWidget*)>& Action)
{
    // Registered before Afficher, which opens the window. The handler captures by reference, so it
    // has to run before ecran returns.
    OnNextModal(Nom, [&](QWidget* w) {
        Action(w);
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    Afficher();
}

QString StatistiquesFixture::exporter(QWidget* Fiche, const QString& Fichier)
{
    const QString chemin = Chemins->WChemResultat() + Fichier;
    // An earlier export is deleted first, so that finding the file at the end proves this export
    // wrote it.
    QFile::remove(chemin);
    // Two windows follow one another after the click on BtnOui: the choice of output, then the
    // preview. Their handlers are registered in that order beforehand. Escape closes the preview
    // once the PDF has been requested.
    OnNextModal(QStringLiteral("FrmImpAper"), [](QWidget* choix) {
        ClickButton(choix, QStringLiteral("RgChoixImpression1"));
        ClickButton(choix, QStringLiteral("BtnValider"));
    });
    OnNextModal([](QWidget* apercu) {
        ClickButton(apercu, QStringLiteral("BtnPdf"));
        PressKey(apercu, Qt::Key_Escape);
    });
    ClickButton(Fiche, QStringLiteral("BtnOui"));
    return QFile::exists(chemin) ? PdfTexte(PdfVerifie(chemin)) : QString();
}
