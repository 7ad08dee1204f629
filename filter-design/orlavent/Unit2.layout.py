# Viewer of Orlavent (the main window): the pole pair, the amplitude, the
# group delay, the impulse response and the coefficients of the last design,
# in a list whose rows can be selected.
viewer = layout_of('../../shared/ui/layouts/iir_design_viewer.layout.py')

FORM = dict(name='Form2', caption='Orlavent', width=1060, height=570)

CONTROLS = [
    *viewer['plot_boxes'](top=0, plane_top=25),
    control('TListBox', 'ListBox1', (10, 300, 180, 120), color='clBtnFace', fontPx=15, frame=False,
            itemHeight=18, multiSelect=True),
    control('TImage', 'Image1', (5, 515, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    *viewer['SAVE_DIALOGS'],
]

MENU = viewer['MENU']

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = 'Form2Paint ' + viewer['MENU_HANDLERS'] + ' N14Click N15Click'
