"""GIF images, blocks and frames: what each type binds and when, the overload
groups that continue into a base's, the Byte members at their width, and
blocks, loaders and palettes of Python code kept and handed back as
themselves."""
import gc
import io
import unittest

import zorvik.imaging as imaging
from support import format_types, procs, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401

gif = imaging.fileformats.gif
blocks = imaging.fileformats.gif.blocks
IMAGE = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Image_F2A51E93"
MULTIPAGE = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_RasterCa_BB35D02A"
GIF_TYPE = "Zorvik.Imaging.FileFormats.Gif.GifImage"
NAMESPACES = ("Zorvik.Imaging.FileFormats.Gif", "Zorvik.Imaging.FileFormats.Gif.Blocks")
# Host-table entries of each type, builtins included.
ENTRY_COUNTS = {"GifBlock": 9, "IGifBlock": 7, "IGifBlockLoaderDescriptor": 8, "GifBlocksRegistry": 7,
                "GifImage": 61, "GifApplicationExtensionBlock": 19, "GifCommentBlock": 12,
                "GifGraphicsControlBlock": 25, "GifPlainTextRenderingBlock": 29, "GifUnknownExtensionBlock": 12,
                "GifFrameBlock": 65}


def catalogued():
    return format_types.catalogued(NAMESPACES)


def wrapper_class(namespace, entry):
    return format_types.wrapper_class(namespace, entry)


def gif_image():
    return gif.GifImage(blocks.GifFrameBlock(10, 20))


class Block(gif.IGifBlock):
    """A Python block that records what it was handed and writes a mark."""

    def __init__(self, saves):
        self.saves = saves

    def save(self, stream):
        self.saves.append(type(stream).__name__)
        stream.write(b"PY")


class Loader(gif.IGifBlockLoaderDescriptor):
    def __init__(self, answer=True, loaded=None):
        self.answer, self.loaded, self.asked = answer, loaded, []

    def can_load(self, stream_container):
        self.asked.append(type(stream_container).__name__)
        return self.answer

    def load(self, stream_container, container_palette):
        return self.loaded


class Palette(imaging.IColorPalette):
    pass


class CatalogueTest(format_types.FormatTypesChecks, unittest.TestCase):
    NAMESPACES, ENTRY_COUNTS = NAMESPACES, ENTRY_COUNTS
    FIRST_USE = """
        import test_gif
        gif, blocks = imaging.fileformats.gif, imaging.fileformats.gif.blocks
        image = test_gif.gif_image()
        block = test_gif.Block([])
        image.add_block(block)
        imaging.fileformats.gif.IGifBlock._type_of()
        gif.IGifBlockLoaderDescriptor._type_of()
        gif.GifBlocksRegistry.registered_descriptors
        gif.GifBlock._type_of()
        for cls in (blocks.GifApplicationExtensionBlock, blocks.GifCommentBlock,
                    blocks.GifGraphicsControlBlock, blocks.GifPlainTextRenderingBlock,
                    blocks.GifUnknownExtensionBlock):
            cls()
        """


class DispatchTest(unittest.TestCase):
    texts = format_types.attempt_texts

    def test_groups_give_a_text_per_attempt(self):
        image = gif_image()
        cases = [
            (gif.GifImage, (), 3), (image.resize, (100, 50, "x"), 3), (image.dither, (), 2), (image.crop, (), 2),
            (image.binarize_bradley, (), 2), (image.rotate, (), 2), (image.adjust_gamma, (1.0, 1.0), 2),
            (blocks.GifFrameBlock, (70000, 20), 12), (blocks.GifGraphicsControlBlock, (256, 1, 0), 3),
            (blocks.GifCommentBlock, (5,), 2),
        ]
        for call, args, count in cases:
            with self.subTest(call=call, args=args):
                texts = self.texts(lambda: call(*args))
                self.assertIsInstance(texts, list)
                self.assertEqual(len(texts), count)
        self.assertEqual(self.texts(lambda: blocks.GifFrameBlock(70000, 20))[0],
                         "value '70000' is out of the UINT16 range")

    def test_inherited_attempts_reach_the_bases_with_the_gif_handle(self):
        image = gif_image()

        self.assertEqual(standin.entries_called(lambda: image.resize(100, 50), IMAGE), ["call_000_Resize"])
        # The base's entry worked on the GIF image itself.
        self.assertEqual((image.width, image.height, type(image)), (100, 50, gif.GifImage))
        self.assertEqual(standin.entries_called(lambda: image.crop(0, 0, 10, 10), MULTIPAGE), ["call_001_Crop"])

    def test_frame_block_constructors_by_argument(self):
        def make_refused_or_made(args):
            # The path names no file and None no image: the managed side
            # refuses them, after the entry was chosen.
            try:
                blocks.GifFrameBlock(*args)
            except RuntimeError as error:
                self.assertRegex(str(error), "FileNotFoundException|ArgumentNullException")

        frame = wrapper_class(*catalogued()["GifFrameBlock"])
        for args, entry in ((("a.gif",), "ctor_009_GifFrameBlock"), ((None,), "ctor_003_GifFrameBlock"),
                            ((10, 20), "ctor_000_GifFrameBlock"), ((1, 2, 3, 4), "ctor_001_GifFrameBlock"),
                            ((1, 2, 3, 4, None, True, False, 8), "ctor_002_GifFrameBlock")):
            with self.subTest(args=args):
                self.assertEqual(standin.entries_called(lambda: make_refused_or_made(args), frame), [entry])


class WidthTest(unittest.TestCase):
    def test_byte_results_read_as_bytes(self):
        # The stand-in answers them in a register whose upper bits are set
        # (0xA5A5A5xx): only a one-byte read gives these values.
        disposal = gif.DisposalMethod
        cases = [
            (lambda: gif.GifBlock.EXTENSION_INTRODUCER, 0x21),
            (lambda: blocks.GifApplicationExtensionBlock.EXTENSION_LABEL, 0xFF),
            (lambda: blocks.GifApplicationExtensionBlock.BLOCK_SIZE, 11),
            (lambda: blocks.GifCommentBlock.EXTENSION_LABEL, 0xFE),
            (lambda: blocks.GifGraphicsControlBlock().EXTENSION_LABEL, 0xF9),
            (lambda: blocks.GifGraphicsControlBlock.SUB_BLOCK_SIZE, 4),
            (lambda: blocks.GifPlainTextRenderingBlock.EXTENSION_LABEL, 0x01),
            (lambda: blocks.GifPlainTextRenderingBlock.BLOCK_SIZE, 12),
            (lambda: blocks.GifPlainTextRenderingBlock.SUB_BLOCK_SIZE, 255),
            (lambda: blocks.GifGraphicsControlBlock.create_flags(True, False, disposal.RESTORE), 0x09),
            (lambda: blocks.GifGraphicsControlBlock.create_flags(False, True, disposal.UNDEFINED), 0x12),
            (lambda: blocks.GifFrameBlock.create_flags(None, True, True), 0x60),
        ]
        for read, value in cases:
            with self.subTest(value=value):
                self.assertEqual(read(), value)

    def test_setters_refuse_out_of_range_and_plain_ints(self):
        control = blocks.GifGraphicsControlBlock()
        for name, value, error, text in [
                ("delay_time", 65536, OverflowError, "value '65536' is out of the UINT16 range"),
                ("flags", 256, OverflowError, "value '256' is out of the UINT8 range"),
                ("disposal_method", 2, TypeError, "can't build DisposalMethod value from 'int'"),
                ("has_transparent_color", 1, TypeError, "can't build bool from 'int'")]:
            with self.subTest(name):
                with self.assertRaises(error) as caught:
                    setattr(control, name, value)
                self.assertEqual(str(caught.exception), text)
        control.disposal_method = gif.DisposalMethod.RESTORE
        self.assertIs(control.disposal_method, gif.DisposalMethod.RESTORE)
        control.delay_time = 65535
        self.assertEqual(control.delay_time, 65535)
        self.assertIs(gif.DisposalMethod(2), gif.DisposalMethod.RESTORE)


class BlocksTest(unittest.TestCase):
    def tearDown(self):
        for descriptor in list(gif.GifBlocksRegistry.registered_descriptors or ()):
            gif.GifBlocksRegistry.unregister_opener(descriptor)

    def test_a_python_block_kept_by_the_image_saves_once_collected(self):
        # In a fresh interpreter: a block the image only borrowed would be
        # freed memory by the time it saves.
        done = procs.run_python("""
            import gc, io
            import test_gif
            image, saves = test_gif.gif_image(), []
            image.add_block(test_gif.blocks.GifCommentBlock("note"))
            block = test_gif.Block(saves)
            image.add_block(block)
            kept = image.blocks
            print(type(kept[0]).__name__, kept[1] is block)
            del block, kept
            gc.collect()
            out = io.BytesIO()
            image.save(out)
            print(saves, out.getvalue())
            """, "")
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout.decode().splitlines(),
                         ["IGifBlock True", "['_StreamWrapper'] b'GIF89a!\\xfePY;'"])

    def test_the_block_list_in_order(self):
        image = gif_image()
        first, second = Block([]), Block([])
        image.add_block(first)
        image.insert_block(0, second)
        self.assertEqual(list(image.blocks), [second, first])
        image.remove_block(second)
        self.assertEqual(list(image.blocks), [first])
        image.clear_blocks()
        self.assertEqual(list(image.blocks), [])

    def test_a_registered_descriptor_comes_back_as_itself(self):
        loaded = Block([])
        loader = Loader(loaded=loaded)
        gif.GifBlocksRegistry.register_opener(loader)
        del loader
        gc.collect()
        registered = gif.GifBlocksRegistry.registered_descriptors
        self.assertEqual(len(registered), 1)
        loader = registered[0]
        self.assertIs(type(loader), Loader)
        self.assertIs(gif.GifBlocksRegistry.get_first_supported_descriptor(io.BytesIO(b"x")), loader)
        self.assertIs(gif.GifBlocksRegistry.load_block_by_first_supported_descriptor(io.BytesIO(b"x"), None), loaded)
        self.assertEqual(loader.asked, ["StreamContainer", "StreamContainer"])

    def test_the_first_descriptor_that_answers_true_loads(self):
        declining, loaded = Loader(answer=False, loaded=Block([])), Block([])
        for descriptor in (declining, Loader(loaded=loaded)):
            gif.GifBlocksRegistry.register_opener(descriptor)
        self.assertIs(gif.GifBlocksRegistry.load_block_by_first_supported_descriptor(io.BytesIO(b"x"), None), loaded)
        gif.GifBlocksRegistry.unregister_opener(declining)
        self.assertEqual(len(gif.GifBlocksRegistry.registered_descriptors), 1)

    def test_a_block_only_the_loader_holds_comes_back_whole(self):
        # In a fresh interpreter: a block answered lent, whose last reference
        # went with the call, would be freed memory.
        done = procs.run_python("""
            import io
            import test_gif

            class Making(test_gif.Loader):
                def load(self, stream_container, container_palette):
                    return test_gif.Block(["made"])

            test_gif.gif.GifBlocksRegistry.register_opener(Making())
            for _ in range(3):
                block = test_gif.gif.GifBlocksRegistry.load_block_by_first_supported_descriptor(io.BytesIO(b"x"), None)
                print(type(block).__name__, block.saves)
            """, "")
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout.decode().splitlines(), ["Block ['made']"] * 3)

    def test_python_answers_of_the_wrong_type(self):
        for loader, text in [(Loader(answer=1), "TypeError: can't build bool from 'int'"),
                             (Loader(loaded="x"), "TypeError: can't build IGifBlock value from 'str'")]:
            with self.subTest(text):
                gif.GifBlocksRegistry.register_opener(loader)
                with self.assertRaises(RuntimeError) as caught:
                    gif.GifBlocksRegistry.load_block_by_first_supported_descriptor(io.BytesIO(b"x"), None)
                self.assertIn(text, str(caught.exception))
                gif.GifBlocksRegistry.unregister_opener(loader)

    def test_a_frame_palette_else_the_containers_as_itself(self):
        frame, container = Palette(), Palette()
        self.assertIs(blocks.GifFrameBlock.get_color_palette(frame, None), frame)
        self.assertIs(blocks.GifFrameBlock.get_color_palette(frame, container), frame)
        self.assertIs(blocks.GifFrameBlock.get_color_palette(None, container), container)
        self.assertIsNone(blocks.GifFrameBlock.get_color_palette(None, None))


class FramesTest(unittest.TestCase):
    def test_frames_are_the_pages(self):
        first, second = blocks.GifFrameBlock(10, 20), blocks.GifFrameBlock(5, 5)
        image = gif.GifImage(first, Palette())
        # A format image made from its first frame's pixels.
        self.assertEqual((image.width, image.height, image.file_format), (10, 20, imaging.FileFormat.GIF))
        self.assertEqual(image.page_count, 1)
        self.assertTrue(image.active_frame == first)
        image.add_page(second)
        self.assertEqual(image.page_count, 2)
        self.assertEqual(len(image.pages), 2)
        self.assertTrue(image.pages[1] == second)
        image.active_frame = second
        self.assertTrue(image.active_frame == second)
        image.active_frame = None
        self.assertIsNone(image.active_frame)

    def test_the_palette_a_constructor_is_given_is_its_palette(self):
        makers = {
            "GifImage(first_frame, global_palette)": lambda palette: gif.GifImage(blocks.GifFrameBlock(2, 2), palette),
            "GifImage(first_frame, global_palette, settings...)":
                lambda palette: gif.GifImage(blocks.GifFrameBlock(2, 2), palette, True, 7, 3, 49, False),
            "GifFrameBlock(left, top, width, height, color_palette, ...)":
                lambda palette: blocks.GifFrameBlock(1, 2, 3, 4, palette, True, False, 8),
        }
        managed = imaging.ColorPalette([1, 2])
        for name, make in makers.items():
            with self.subTest(name):
                palette, made = Palette(), None
                before = standin.python_references()
                made = make(palette)
                # A reference of the image's own, let go with the image.
                self.assertEqual(standin.python_references() - before, 1)
                self.assertIs(made.palette, palette)
                made.palette = managed
                self.assertTrue(made.palette == managed)
                self.assertEqual(standin.python_references() - before, 0)
                self.assertTrue(make(managed).palette == managed)
                self.assertIsNone(make(None).palette)
        frame = blocks.GifFrameBlock(1, 2, 3, 4, managed, True, False, 8)
        self.assertEqual((frame.left, frame.top, frame.width, frame.height, frame.is_palette_sorted),
                         (1, 2, 3, 4, True))

    def test_screen_settings_of_the_full_constructor(self):
        image = gif.GifImage(blocks.GifFrameBlock(1, 1), None, True, 7, 3, 49, False)
        self.assertEqual((image.is_palette_sorted, image.palette_color_resolution_bits, image.background_color_index,
                          image.pixel_aspect_ratio, image.has_trailer), (True, 7, 3, 49, False))


if __name__ == "__main__":
    unittest.main()
