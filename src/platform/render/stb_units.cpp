// The one implementation unit of the image reader and writer.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_NO_STDIO_TGA
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
