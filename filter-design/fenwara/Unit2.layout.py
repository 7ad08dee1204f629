# Viewer of Fenwara (the main window): the pole pair, the amplitude, the group
# delay, the impulse response and the coefficients of the last design, with
# the choice of a linear or decibel amplitude.
viewer = layout_of('../../shared/ui/layouts/iir_design_viewer.layout.py')

FORM = dict(name='Form2', caption='Fenwara', width=1060, height=600)

CONTROLS = [
    *viewer['plot_boxes'](top=30, plane_top=40),
    control('TListBox', 'ListBox1', (30, 300, 210, 230), color='clBtnFace', fontPx=13, fontBold=True, frame=False),
    control('TRadioGroup', 'RadioGroup2', (280, 5, 140, 40), title='表示', items=['リニア', 'デシベル'], columns=2,
            itemIndex=0),
    control('TImage', 'Image1', (10, 545, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    *viewer['SAVE_DIALOGS'],
]

MENU = viewer['MENU']

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = 'FormPaint ' + viewer['MENU_HANDLERS'] + ' N14Click N15Click'
