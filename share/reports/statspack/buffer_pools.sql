--| Activity of each buffer pool (DEFAULT, KEEP, RECYCLE and the other block sizes) over the interval:
--| its size at the end snapshot, buffer gets, physical reads and writes, the hit percentage, and the
--| free buffer, write complete and buffer busy waits. A low hit percentage or free buffer waits on a
--| pool suggest it is too small or that DBWR cannot keep up.
select name,
       block_size "Block Size",
       buffers "Buffers",
       round(buffers * block_size / 1048576, 2) "Size (MB)",
       gets "Buffer Gets",
       reads "Physical Reads",
       writes "Physical Writes",
       round(decode(gets, 0, 0, greatest(0, 100 * (1 - reads / gets))), 2) "Hit Percent",
       free_waits "Free Buffer Waits",
       write_waits "Write Complete Waits",
       busy_waits "Buffer Busy Waits"
  from (select e.name, e.block_size, e.set_msize buffers,
               greatest(e.db_block_gets + e.consistent_gets - nvl(b.db_block_gets + b.consistent_gets, 0), 0) gets,
               greatest(e.physical_reads - nvl(b.physical_reads, 0), 0) reads,
               greatest(e.physical_writes - nvl(b.physical_writes, 0), 0) writes,
               greatest(e.free_buffer_wait - nvl(b.free_buffer_wait, 0), 0) free_waits,
               greatest(e.write_complete_wait - nvl(b.write_complete_wait, 0), 0) write_waits,
               greatest(e.buffer_busy_wait - nvl(b.buffer_busy_wait, 0), 0) busy_waits
          from stats$buffer_pool_statistics e, stats$buffer_pool_statistics b
         where e.snap_id = :pEndSnap
           and e.dbid = :pDbId
           and e.instance_number = :pInstNum
           and b.snap_id(+) = :pBgnSnap
           and b.dbid(+) = e.dbid
           and b.instance_number(+) = e.instance_number
           and b.id(+) = e.id)
 order by name, block_size
