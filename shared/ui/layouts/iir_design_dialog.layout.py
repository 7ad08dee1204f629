# What the design dialogs of the two IIR designers share: the prototype's
# five fields and the design button. The dialogs' code reads the fields by
# these names (fs Edit5, fc Edit1, A Edit2, c1 Edit3, c2 Edit4); each dialog
# places them, its close button and any choice of its own.


def field(label, caption, edit, text, label_at, edit_at):
    return [
        control('TLabel', label, (*label_at, 22, 18), text=caption, fontPx=15, fontBold=True),
        control('TEdit', edit, (*edit_at, 130, 24), text=text, color='clBtnFace', fontPx=13, fontBold=True),
    ]


def fields(fs, fc, A, c1, c2):
    """The five fields with their initial texts, each placed by a pair
    (the label's left and top, the edit's left and top)."""
    return [
        *field('Label6', 'fs', 'Edit5', '1', *fs),
        *field('Label1', 'fc', 'Edit1', '0', *fc),
        *field('Label2', 'A', 'Edit2', '', *A),
        *field('Label3', 'c1', 'Edit3', '', *c1),
        *field('Label4', 'c2', 'Edit4', '', *c2),
    ]


DESIGN_BUTTON = control('TButton', 'Button1', (30, 140, 130, 25), text='設計', fontPx=15, fontBold=True)


def close_button(left, top):
    return control('TButton', 'Button2', (left, top, 130, 25), text='終了', fontPx=15, fontBold=True)
