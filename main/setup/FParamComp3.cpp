/*
 * Lists the articles of QrArticles with an unticked selection column and sends each one back as
 * made ("P") or resold ("M"). The base class sets the course: it calls Remplir when the window is
 * shown and Ecrire when "Terminer" is pressed, and the ticks stay in CdsArticles in between.
 */
#include "FParamComp3.h"

#include "DeclarationModule.h"
#include "MParamComp.h"

TFrmParamComp3::TFrmParamComp3(QWidget* parent)
    : TFrmParamCompListe(QStringLiteral("FrmParamComp3"), QStringLiteral("Paramétrage complémentaire - Gestion des articles"),
        QStringLiteral("Dans cette fenêtre, pour chaque article (Biens), Sélectionnez dans le tableau les produits fabriqués ou "
                       "transformés par vos soins (produits finis), ne pas sélectionner les articles que vous achetez et vous "
                       "revendez."),
        MdParamComp->CdsArticles, {QStringLiteral("ART_CODE"), QStringLiteral("ART_LIBCOURT"), QStringLiteral("SELECTION")}, parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    liste_.FieldByName(QStringLiteral("ART_CODE")).SetDisplayLabel(QStringLiteral("Référence"));
    liste_.FieldByName(QStringLiteral("ART_LIBCOURT")).SetDisplayLabel(QStringLiteral("Libellé"));
    liste_.FieldByName(QStringLiteral("SELECTION")).SetDisplayLabel(QStringLiteral("Sélection"));
}

void TFrmParamComp3::Remplir()
{
    TSQuery& articles = MdParamComp->QrArticles;
    // Closed first so that Open runs the query again instead of keeping rows read earlier.
    articles.Close();
    articles.Open();
    for (articles.First(); !articles.Eof(); articles.Next()) {
        liste_.Append();
        liste_.FieldByName(QStringLiteral("ART_CODE")).SetAsString(articles.FieldByName(QStringLiteral("ART_CODE")).AsString());
        liste_.FieldByName(QStringLiteral("ART_LIBCOURT")).SetAsString(articles.FieldByName(QStringLiteral("ART_LIBCOURT")).AsString());
        // Rows start at an explicit "F" because MajBoutonTous looks for that letter: an empty
        // value would count as ticked there.
        liste_.FieldByName(QStringLiteral("SELECTION")).SetAsString(QStringLiteral("F"));
        liste_.Post();
    }
}

void TFrmParamComp3::Ecrire()
{
    // Unticked rows are sent too, so clearing a tick also reaches the procedure, as "M".
    for (liste_.First(); !liste_.Eof(); liste_.Next())
        ExecuterProcedure(MdParamComp->SpMajArticles2,
            {{"ART_CODE", liste_.FieldByName(QStringLiteral("ART_CODE")).AsString()},
                {"TYPE_BIENS",
                    liste_.FieldByName(QStringLiteral("SELECTION")).AsString() == QLatin1String("T") ? QStringLiteral("P") : QStringLiteral("M")}});
}
