#pragma once
// The window in which a mail is written or read: To, Cc and Cci, the subject, the rich-text body
// with its formatting bar, the attached files (kept in the temporary mail folder) and the
// priority. It neither sends nor stores: it closes with its result, 2 to send, 1 to keep a draft,
// 0 for anything else, and the entry points of UEditionMail read it back.

#include "MessageMail.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextEdit;
class QToolButton;

class TFrmEnvoiMail : public QDialog {
    Q_OBJECT
public:
    enum Resultat { Annule = 0, Brouillon = 1, Envoi = 2 };

    explicit TFrmEnvoiMail(QWidget* parent = nullptr);

    QLineEdit *ToEdit, *CcEdit, *CciEdit, *SubjectEdit;
    QPushButton *BtnA, *BtnCc, *BtnCci;
    QLabel* Label3;
    QTextEdit* rve;
    QToolButton *BoldButton, *ItalicButton, *UnderlineButton, *LeftAlign, *CenterAlign, *RightAlign, *JustifyAlign, *BulletsButton, *BtnInsertGraphic,
        *FontColor, *IndentButton, *OutdentButton;
    QComboBox *CmbFontName, *CmbFontSize;
    QPushButton *AdvGlowButton1, *BtnTexteBrut, *BtnEnregistrer, *BtnFermer;
    QAction *mitSend, *MitSave, *mitClose, *mitHigh, *mitMedium, *mitLow, *mitAddFile, *mitDeleteFile, *mitSaveFile;
    QAction *mitAddFile2, *mitDeleteFile2, *mitSaveFile2;
    // The tables of the body, in the menu bar and the body's pop-up menu.
    QMenu* MenuTableau;
    QAction *mitTableau, *mitLigneTableau, *mitColonneTableau, *mitSupprLigneTableau, *mitSupprColonneTableau, *mitFusionTableau, *mitScinderTableau,
        *mitProprietesTableau;
    // Alt+Enter in the body, also in its pop-up menu.
    QAction* mitProprietesObjet;
    QListWidget* lvFiles;
    bool LectureSeule = false;

    // Fills the window from the mail; ImagesNonUtilisees: the "cid:" keys of inline pictures the
    // body does not show, listed as attachments.
    void AfficherMail(const TMessageMail& Mail, const QStringList& ImagesNonUtilisees);
    // The header into the mail; the paths of the attached files, in row order.
    QStringList RecupererMail(TMessageMail& Mail) const;
    void SetLectureSeule(bool Valeur);
    // A row for a file copied into the temporary mail folder under its unique name.
    QListWidgetItem* AjouterFichier(const QString& Chemin);
    void AfficherPiecesJointes();
    void MasquerPiecesJointes();
    void AfficherCopies();
    void MasquerCopies();
    void SupprimerFichiersTemp();
    // Asks the open dialog for a file; a test answers it.
    std::function<QString()> ChoisirFichier;
    std::function<QString(const QString& Nom)> ChoisirDestination;
    std::function<QString()> ChoisirImage;

    void EnvoyerClick();
    void AjouterFichierClick();
    void SupprimerFichierClick();
    void EnregistrerFichierClick();
    void TexteBrutClick();

    void done(int Resultat) override;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Modifier();
    void ActiverMiseEnForme(bool Actif);
    void MajPiecesJointes();
    void ChoisirPriorite(QAction* Action);
    QListWidgetItem* AjouterLigne(const QString& Nom);
};
