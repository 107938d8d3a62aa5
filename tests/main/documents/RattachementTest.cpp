// The attach window and the document types it adds: the checks of a new type, the checks of an
// attachment in their order, the keys a customer's attachment holds, and the first of several
// files chosen.
#include "DocumentsFixture.h"
#include "FAjoutDocStd.h"
#include "FAjoutModParamDoc.h"
#include "ModalDriver.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

struct Rattachement : DocumentsFixture {
    // The next type entry: each label typed then saved in turn.
    void saisirTypes(const QStringList& Libelles)
    {
        // The labels are captured by copy, because the step runs after this function has returned.
        OnNextModal([Libelles](QWidget* f) {
            auto* saisie = static_cast<TFrmAjoutModParamDoc*>(f);
            EXPECT_EQ(saisie->EdTypeDoc->maxLength(), 20);
            for (const QString& libelle : Libelles) {
                TypeText(saisie->EdTypeDoc, libelle, AfterTyping::Leave);
                ClickButton(f, QStringLiteral("BtnEnregistrer"));
            }
            // If the window is still open after the last save, it is closed here, or the modal
            // call that opened it would not return.
            if (f->isVisible())
                ClickButton(f, QStringLiteral("BtnFermer"));
        });
    }
    // The next file dialog: those files chosen.
    static void choisir(const QStringList& Fichiers)
    {
        OnNextModal([Fichiers](QWidget* f) {
            auto* d = qobject_cast<QFileDialog*>(f);
            ASSERT_NE(d, nullptr);
            QStringList cites;
            // Several names go into the dialog as one text, each in quotes and separated by
            // spaces: "contrat.pdf" "annexe.pdf". They carry no path, so the files must share the
            // folder of the first one, and the list must not be empty.
            for (const QString& fichier : Fichiers)
                cites << QLatin1Char('"') + QFileInfo(fichier).fileName() + QLatin1Char('"');
            d->setDirectory(QFileInfo(Fichiers.constFirst()).absolutePath());
            d->selectFile(cites.join(QLatin1Char(' ')));
            // accept is protected in QFileDialog but public in QDialog, hence the cast.
            static_cast<QDialog*>(d)->accept();
        });
    }
};

} // namespace

TEST_F(Rattachement, ATypeIsRefusedTwiceWithTheSameCaseAndWhenBlank)
{
    typeDocument(QStringLiteral("Factures"));
    QWidget appelant;
    // The first label exists already, the second is blank, and the third differs by its case alone
    // and is accepted. That makes two errors for three saves.
    saisirTypes({QStringLiteral("Factures"), QStringLiteral("   "), QStringLiteral("factures")});
    AjouterTypeDocument(&appelant);
    ExpectModalStepsDone();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{QStringLiteral("Le type de document saisi existe déjà, veuillez vérifier votre saisie"),
            QStringLiteral("Le champ \"<B>DIF_LIB</B>\" est obligatoire")}));
    // The inner query sorts the labels before LIST joins them, so the text can be compared as a
    // whole.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT LIST(DIF_LIB, ';') FROM (SELECT DIF_LIB FROM PARAMS WHERE ZON_CODE = 'TYPE_DOC' ORDER BY DIF_LIB)")).toString(),
        QStringLiteral("Factures;factures"));
}

TEST_F(Rattachement, ACustomersFileIsCheckedInOrderThenFiledWithItsKeys)
{
    typeDocument(QStringLiteral("Contrats"));
    const QString premier = fichier(QStringLiteral("contrat.pdf"));
    const QString second = fichier(QStringLiteral("annexe.pdf"));
    OnNextModal([&](QWidget* f) {
        auto* w = static_cast<TFrmAjoutDocStd*>(f);
        EXPECT_EQ(w->EdLibelle->maxLength(), 40);
        // Each save stops at the first missing field: the type, then the label once a type is
        // chosen, then the file once both are there.
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        ChooseText(w->CbxTypeDoc, QStringLiteral("Contrats"));
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        TypeText(w->EdLibelle, QStringLiteral("Contrat 2026"), AfterTyping::Leave);
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        EXPECT_TRUE(f->isVisible());
        // The step for the file dialog is registered from inside the running step, just before the
        // click that opens that dialog.
        choisir({premier, second});
        ClickButton(f, QStringLiteral("BtnSelFichier"));
        // Two files were chosen, and only the first is kept.
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("LblFichier"))->text(), premier);
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    RattacherDocument(nullptr, ClientDupont());
    ExpectModalStepsDone();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{QStringLiteral("La zone \"TYPE_DOC\" n'a pas été renseignée"), QStringLiteral("La zone \"LIBELLE\" n'a pas été renseignée"),
            QStringLiteral("La zone \"CHEMIN\" n'a pas été renseignée")}));
    // In SQL, joining a NULL makes the whole text NULL. FOU_CODE is expected to be NULL and so
    // goes through COALESCE, while the empty DF_NUM must be an empty string for the rest to be
    // readable.
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_TYPE || '|' || CLI_CODE || '|' || CLI_RAISOC || '|' || DF_NUM || '|' || CHEMIN || FICHIER || '|' "
                                    "|| LIBELLE || '|' || TYPE_DOC || '|' || COALESCE(FOU_CODE, 'null') FROM DOCUMENTS"))
                  .toString(),
        QStringLiteral("0|CL1|DUPONT||") + premier + QStringLiteral("|Contrat 2026|Contrats|null"));
}

TEST_F(Rattachement, ATypeAddedFromTheWindowIsOfferedAtOnce)
{
    OnNextModal([this](QWidget* f) {
        auto* w = static_cast<TFrmAjoutDocStd*>(f);
        EXPECT_EQ(w->CbxTypeDoc->count(), 0);
        // Prepared while the attach window is open, for the entry window that BtnAjoutDoc opens
        // over it.
        saisirTypes({QStringLiteral("Photos")});
        ClickButton(f, QStringLiteral("BtnAjoutDoc"));
        // The list was empty, so the new type has to stand at index 0 without the window being
        // opened again.
        EXPECT_EQ(w->CbxTypeDoc->findText(QStringLiteral("Photos")), 0);
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    RattacherDocument(nullptr, ClientDupont());
    ExpectModalStepsDone();
    // Adding a type and then closing files no document.
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTS")), 0);
}
