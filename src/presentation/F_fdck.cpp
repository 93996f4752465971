/*
 * Builds the enlarge window for a question of the current paper. The constructor registers the
 * window in forms::fdck, builds its look through EnlargeLayout, wires the close button and passes
 * FormCreate to Windows::SetUp. FormCreate reads the note row for EnlargeNoteId, shows its picture
 * and closes the query, so EnlargeNoteId must be set before FormCreate runs.
 */
#include "F_fdck.h"

#include "EnlargeLayout.h"
#include "Media.h"
#include "core/F_ado.h"
#include "ui/ErrorReport.h"
#include "ui/PictureBox.h"
#include "ui/Windows.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using ErrorReport::Guarded;

Tfdck::Tfdck(QWidget *parent) : QWidget(parent)
{
    forms::fdck = this;
    setObjectName(QStringLiteral("fdck"));
    const EnlargeLayout::Controls controls = EnlargeLayout::Build(this);
    Panel1 = controls.Panel1;
    pic = controls.pic;
    Label1 = controls.Label1;
    fdck = controls.fdck;

    connect(fdck, &QPushButton::clicked, this, Guarded([this] { fdckClick(); }));
    Windows::SetUp(this, [this] { FormCreate(); });
}

void Tfdck::FormCreate()
{
    q_note.close();
    q_note.setConnection(forms::ado ? &forms::ado->UniConn : nullptr);
    q_note.setSql(QStringLiteral("select * from notes where noteId=?"));
    q_note.bind(EnlargeNoteId);
    q_note.open();
    // The picture alone: the exam paper's questions show no animation here.
    Media::ShowPicture(Media::PlanPicture(q_note), pic);
    // The query is closed once the picture is shown, so the window holds no open query while it
    // stays open.
    q_note.close();
}

void Tfdck::fdckClick() { close(); }
