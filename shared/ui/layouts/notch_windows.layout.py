# Pieces of the notch programs' windows, taken with layout_of() by their
# layouts: the waveform panels, the bars that tune a section and the WAV
# dialogs. Each window names its own controls and keeps what it alone shows.


def wav_dialogs():
    return [
        control('TOpenDialog', 'OpenDialog1', filter='WAVファイル|*.wav'),
        control('TSaveDialog', 'SaveDialog1', filter='WAVファイル|*.wav'),
    ]


def single_section_controls(frame1, plot1, frame2, plot2, logo, f_max, f_position):
    """The one-section window: input and output panels one above the other
    (each a frame with a plot inside, a paint box under every image), the
    panel of the r and f0 bars, the filter button and the logo."""
    return [
        control('TPaintBox', 'PaintBox1', (190, 10, 650, 230)),
        control('TImage', frame1, (190, 10, 650, 230)),
        control('TPaintBox', 'PaintBox2', (230, 20, 600, 200)),
        control('TImage', plot1, (230, 20, 600, 200)),
        control('TPaintBox', 'PaintBox3', (190, 240, 650, 230)),
        control('TImage', frame2, (190, 240, 650, 230)),
        control('TPaintBox', 'PaintBox4', (230, 250, 600, 200)),
        control('TImage', plot2, (230, 250, 600, 200)),
        control('TPanel', 'Panel1', (10, 10, 160, 230), children=[
            control('TLabel', 'Label1', (10, 5, 50, 16), text='r=0.90', fontPx=13, fontBold=True),
            control('TLabel', 'Label2', (70, 5, 80, 16), text='f0=0.25', fontPx=13, fontBold=True),
            control('TScrollBar', 'ScrollBar1', (25, 35, 20, 180), vertical=True, min=1, max=50, position=10),
            control('TScrollBar', 'ScrollBar2', (90, 35, 20, 180), vertical=True, min=1, max=f_max,
                    position=f_position),
        ]),
        control('TButton', 'Button1', (10, 260, 160, 30), text='フィルタリング', fontPx=16, fontBold=True,
                enabled=False),
        control('TImage', logo, (10, 420, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    ] + wav_dialogs()


def stage_boxes():
    """The two-stage window's boxes: the input, stage-1 and stage-2 panels
    (frame, then plot) one above the other, then the two progress strips."""
    boxes = [
        (390, 0, 680, 210), (410, 20, 650, 160), (390, 210, 680, 210), (410, 230, 650, 160),
        (390, 420, 680, 210), (410, 440, 650, 160), (410, 205, 650, 15), (410, 415, 650, 15),
    ]
    controls = []
    for k, place in enumerate(boxes, start=1):
        controls.append(control('TPaintBox', f'PaintBox{k}', place))
        controls.append(control('TImage', f'Image{k}', place))
    return controls


def stage_panel(panel, x, title_name, title, r_name, r_text, f_name, f_text, r_bar, f_bar, **bar_keys):
    """The panel of one stage: its title, the r and f0 read-outs and bars."""
    return control('TPanel', panel, (x, 30, 180, 260), children=[
        control('TLabel', title_name, (10, 8, 160, 16), text=title, fontPx=13, fontBold=True),
        control('TLabel', r_name, (12, 38, 70, 16), text=r_text, fontPx=13, fontBold=True),
        control('TLabel', f_name, (82, 38, 90, 16), text=f_text, fontPx=13, fontBold=True),
        control('TScrollBar', r_bar, (25, 60, 20, 180), vertical=True, min=1, max=50, position=10, **bar_keys),
        control('TScrollBar', f_bar, (100, 60, 20, 180), vertical=True, min=1, max=199, position=100, **bar_keys),
    ])


def stage_controls(first, second, list_y, button_y, **bar_keys):
    """Both stages' panels, coefficient lists and filter buttons; first and
    second are the stage numbers as the window writes them ('1' or '１')."""
    return [
        stage_panel('Panel1', 10, 'Label5', f'{first}段目ノッチフィルタ', 'Label1', 'r1=0.90', 'Label2', 'f01=0.25',
                    'ScrollBar1', 'ScrollBar2', **bar_keys),
        stage_panel('Panel3', 200, 'Label6', f'{second}段目ノッチフィルタ', 'Label4', 'r2=0.90', 'Label3', 'f02=0.25',
                    'ScrollBar3', 'ScrollBar4', **bar_keys),
        control('TListBox', 'ListBox1', (10, list_y, 180, 100), color='clBtnFace', fontPx=13, fontBold=True),
        control('TListBox', 'ListBox2', (200, list_y, 180, 100), color='clBtnFace', fontPx=13, fontBold=True),
        control('TButton', 'Button1', (10, button_y, 180, 30), text=f'{first}段目フィルタリング', fontPx=16,
                fontBold=True, enabled=False),
        control('TButton', 'Button2', (200, button_y, 180, 30), text=f'{second}段目フィルタリング', fontPx=16,
                fontBold=True, enabled=False),
    ]
