! The gfortran runtime doing the work of fio_bench.cpp, for comparison:
!   gfortran -O2 fio_bench_gfortran.f90 -o fio_bench_gfortran
!   time ./fio_bench_gfortran write1   (one record per value, 1P,G12.4)
!   time ./fio_bench_gfortran writeall (the whole array, 1P,10G12.4)
!   time ./fio_bench_gfortran read1    (one list-directed read of 10^6 reals)
!   time ./fio_bench_gfortran readline (one list-directed read per line of 10)
! The input file bench_in.txt is made first, outside the timed part.
program fio_bench_gfortran
  implicit none
  integer, parameter :: n = 1000000
  real(8), allocatable :: v(:)
  character(len=16) :: mode
  integer :: i
  integer(8) :: t0, t1, rate

  allocate(v(n))
  do i = 1, n
    v(i) = (mod((i - 1) * 0.6180339887498949d0, 1.0d0) - 0.3d0) * 10.0d0**(mod(i - 1, 9) - 4)
  end do
  call get_command_argument(1, mode)
  if (mode(1:4) == 'read') then
    open(61, file='bench_in.txt', status='replace')
    write(61, '(1P,10E15.7)') v
    close(61)
  end if
  call system_clock(t0, rate)
  select case (trim(mode))
  case ('write1')
    open(60, file='bench_out.txt', status='replace')
    do i = 1, n
      write(60, '(1P,G12.4)') v(i)
    end do
    close(60, status='delete')
  case ('writeall')
    open(60, file='bench_out.txt', status='replace')
    write(60, '(1P,10G12.4)') v
    close(60, status='delete')
  case ('read1')
    open(60, file='bench_in.txt', status='old')
    read(60, *) v
    close(60)
  case ('readline')
    open(60, file='bench_in.txt', status='old')
    do i = 1, n, 10
      read(60, *) v(i:i + 9)
    end do
    close(60)
  case default
    stop 'mode: write1, writeall, read1 or readline'
  end select
  call system_clock(t1)
  print '(A,1X,A,F10.1,A)', trim(mode), 'timed part:', 1000.0d0 * (t1 - t0) / rate, ' ms'
end program fio_bench_gfortran
